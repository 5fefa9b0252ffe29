#pragma once
// Text encodings of files and resources, and their detection from a leading
// byte-order mark. The encodings are values: nothing to own or to free.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TEncodage {
public:
    enum class Genre { Aucun, Ansi, Utf8, Utf16LE, Utf16BE };

    TEncodage() = default;  // none: the nil encoding

    // The system's code page (Windows-1252), without byte-order mark.
    static TEncodage Default() { return TEncodage(Genre::Ansi); }
    static TEncodage UTF8() { return TEncodage(Genre::Utf8); }
    static TEncodage Unicode() { return TEncodage(Genre::Utf16LE); }
    static TEncodage BigEndianUnicode() { return TEncodage(Genre::Utf16BE); }

    Genre Type() const { return FGenre; }
    bool EstNul() const { return FGenre == Genre::Aucun; }

    // The byte-order mark written before a text; empty for none.
    QByteArray GetPreamble() const;
    // A nil encoding decodes and encodes as the system's code page.
    QString GetString(QByteArrayView octets) const;
    QByteArray GetBytes(const QString& texte) const;

    friend bool operator==(TEncodage a, TEncodage b) { return a.FGenre == b.FGenre; }

private:
    explicit TEncodage(Genre genre) : FGenre(genre) {}
    Genre FGenre = Genre::Aucun;
};

// Sets `encodage` from the byte-order mark that starts the bytes (UTF-8,
// then UTF-16 little-endian, then big-endian) and answers the mark's length;
// without a mark, `encodage` becomes `defaut` and the answer is 0.
int DetecterEncodage(QByteArrayView octets, TEncodage& encodage, TEncodage defaut);

// Forgets the encoding (sets it to nil).
void LibererEncodage(TEncodage& encodage);
