#pragma once
// The platform's Format: "%" [index ":"] ["-"] [width] ["." precision] type,
// types d u x s f e g n p (either case) and "%%". Index, width and precision
// may be "*", taken from the next argument. An explicit index moves the
// argument counter: the following unindexed conversions continue after it.
// A bad format, a missing argument or an argument of the wrong kind raises
// EConvertError. Numbers never depend on the environment's locale.
//
//     Format(QStringLiteral("%0:s (%1:.8x)"), {nom, code});

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <initializer_list>

// One argument of Format, as the platform's array of const holds it. Integers
// keep their width and sign so that %u and %x of a negative 32-bit value give
// its 32-bit pattern (FFFFFFFF), as on the platform.
class TVarRec {
public:
    enum class Genre { Entier, Flottant, Chaine, Pointeur };

    TVarRec(int v) : TVarRec(quint64(qint64(v)), true, false) {}
    TVarRec(unsigned v) : TVarRec(quint64(v), false, false) {}
    TVarRec(long v) : TVarRec(quint64(qint64(v)), true, true) {}
    TVarRec(unsigned long v) : TVarRec(quint64(v), false, true) {}
    TVarRec(long long v) : TVarRec(quint64(v), true, true) {}
    TVarRec(unsigned long long v) : TVarRec(quint64(v), false, true) {}
    TVarRec(double v) : FGenre(Genre::Flottant), FFlottant(v) {}
    TVarRec(const QString& v) : FGenre(Genre::Chaine), FChaine(v) {}
    TVarRec(const char16_t* v) : FGenre(Genre::Chaine), FChaine(QString::fromUtf16(v)) {}
    TVarRec(QChar v) : FGenre(Genre::Chaine), FChaine(v) {}
    TVarRec(char16_t v) : TVarRec(QChar(v)) {}
    TVarRec(const void* v) : FGenre(Genre::Pointeur), FPointeur(v) {}
    TVarRec(std::nullptr_t) : TVarRec(static_cast<const void*>(nullptr)) {}
    // Ambiguous on purpose: say whether a number or a text is meant.
    TVarRec(bool) = delete;
    TVarRec(char) = delete;
    TVarRec(const char*) = delete;

    Genre Type() const { return FGenre; }
    // Integers: the value's bits, its sign and whether it is 64 bits wide.
    quint64 Bits() const { return FBits; }
    bool Signe() const { return FSigne; }
    bool Large() const { return FLarge; }
    double Flottant() const { return FFlottant; }
    const QString& Chaine() const { return FChaine; }
    const void* Pointeur() const { return FPointeur; }

private:
    TVarRec(quint64 bits, bool signe, bool large)
        : FGenre(Genre::Entier), FBits(bits), FSigne(signe), FLarge(large) {}

    Genre FGenre;
    quint64 FBits = 0;
    bool FSigne = false;
    bool FLarge = false;
    double FFlottant = 0;
    QString FChaine;
    const void* FPointeur = nullptr;
};

QString Format(const QString& format, std::initializer_list<TVarRec> arguments);
