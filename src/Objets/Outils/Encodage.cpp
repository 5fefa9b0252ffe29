#include "Objets/Outils/Encodage.h"

#include "Plateforme/Rtl/Ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
const QByteArray kMarqueUtf8("\xEF\xBB\xBF", 3);
const QByteArray kMarqueUtf16LE("\xFF\xFE", 2);
const QByteArray kMarqueUtf16BE("\xFE\xFF", 2);

QStringConverter::Encoding EncodageQt(TEncodage::Genre genre) {
    switch (genre) {
        case TEncodage::Genre::Utf16LE:
            return QStringConverter::Utf16LE;
        case TEncodage::Genre::Utf16BE:
            return QStringConverter::Utf16BE;
        default:
            return QStringConverter::Utf8;
    }
}
}  // namespace

QByteArray TEncodage::GetPreamble() const {
    switch (FGenre) {
        case Genre::Utf8:
            return kMarqueUtf8;
        case Genre::Utf16LE:
            return kMarqueUtf16LE;
        case Genre::Utf16BE:
            return kMarqueUtf16BE;
        case Genre::Aucun:
        case Genre::Ansi:
            break;
    }
    return {};
}

QString TEncodage::GetString(QByteArrayView octets) const {
    if (FGenre == Genre::Aucun || FGenre == Genre::Ansi) return AnsiVersTexte(octets);
    // Qt's decoders drop a leading byte-order mark: the caller has removed
    // the one it detected, so a mark left in the content is content. One
    // call without state: a character cut off at the end becomes U+FFFD, as
    // an invalid one does anywhere else, instead of waiting for more bytes.
    QStringDecoder decodeur(EncodageQt(FGenre),
                            QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decodeur.decode(octets);
}

QByteArray TEncodage::GetBytes(const QString& texte) const {
    if (FGenre == Genre::Aucun || FGenre == Genre::Ansi) return TexteVersAnsi(texte);
    // Without state, a lone surrogate at the end is encoded as U+FFFD too.
    QStringEncoder encodeur(EncodageQt(FGenre), QStringConverter::Flag::Stateless);
    return encodeur.encode(texte);
}

int DetecterEncodage(QByteArrayView octets, TEncodage& encodage, TEncodage defaut) {
    const struct {
        const QByteArray& Marque;
        TEncodage Encodage;
    } marques[] = {
        {kMarqueUtf8, TEncodage::UTF8()},
        {kMarqueUtf16LE, TEncodage::Unicode()},
        {kMarqueUtf16BE, TEncodage::BigEndianUnicode()},
    };
    for (const auto& m : marques) {
        if (octets.startsWith(m.Marque)) {
            encodage = m.Encodage;
            return int(m.Marque.size());
        }
    }
    encodage = defaut;
    return 0;
}

void LibererEncodage(TEncodage& encodage) { encodage = TEncodage(); }
