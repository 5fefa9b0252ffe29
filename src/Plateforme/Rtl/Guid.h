#pragma once
// GUID in the platform's layout, with its text form
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.

#include <QString>
#include <QtGlobal>
#include <compare>
#include <cstddef>

struct TGUID {
    quint32 D1 = 0;
    quint16 D2 = 0;
    quint16 D3 = 0;
    quint8 D4[8] = {};

    // Compile-time form for the GUIDs of interfaces: TGUID::Depuis("{...}").
    // A malformed literal is a compile error when used in a constant expression.
    static consteval TGUID Depuis(const char (&texte)[39]);

    // Parses the text form (braces required, hexadecimal digits in either case);
    // raises EConvertError on anything else.
    static TGUID Parse(const QString& texte);
    static bool TryParse(const QString& texte, TGUID& guid);

    QString ToString() const;  // upper-case digits, with braces
    bool EstNul() const { return *this == TGUID{}; }

    friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
    friend constexpr std::strong_ordering operator<=>(const TGUID&, const TGUID&) = default;
};

size_t qHash(const TGUID& guid, size_t seed = 0) noexcept;

namespace orvo::detail {
consteval quint32 ChiffreHexa(char c) {
    if (c >= '0' && c <= '9') return quint32(c - '0');
    if (c >= 'A' && c <= 'F') return quint32(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return quint32(c - 'a' + 10);
    throw "chiffre hexadécimal attendu dans un GUID";  // not a constant expression: compile error
}
consteval quint32 LireHexa(const char* s, int n) {
    quint32 v = 0;
    for (int i = 0; i < n; ++i) v = (v << 4) | ChiffreHexa(s[i]);
    return v;
}
}  // namespace orvo::detail

consteval TGUID TGUID::Depuis(const char (&t)[39]) {
    using orvo::detail::LireHexa;
    if (t[0] != '{' || t[9] != '-' || t[14] != '-' || t[19] != '-' || t[24] != '-' || t[37] != '}')
        throw "GUID mal formé";
    TGUID g;
    g.D1 = LireHexa(t + 1, 8);
    g.D2 = quint16(LireHexa(t + 10, 4));
    g.D3 = quint16(LireHexa(t + 15, 4));
    g.D4[0] = quint8(LireHexa(t + 20, 2));
    g.D4[1] = quint8(LireHexa(t + 22, 2));
    for (int i = 0; i < 6; ++i) g.D4[2 + i] = quint8(LireHexa(t + 25 + 2 * i, 2));
    return g;
}

// Declares the GUID of an interface: struct IX : virtual IInterface { ORVO_GUID("{...}") ... };
#define ORVO_GUID(texte) static constexpr TGUID IID = TGUID::Depuis(texte);
