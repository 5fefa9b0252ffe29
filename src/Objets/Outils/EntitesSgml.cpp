/*
 * Converts between characters, named entities and decimal numeric references. Each table keeps one
 * hash from code to name and one from name to code, both filled through Ajouter. DecoderEntitesXml
 * decodes in two passes. The first pass turns every name into its numeric reference, so that every
 * "&" left is a checked "&#...;". The second pass turns those references into characters. When
 * some ASCII references are kept, a final pass gives them back their names.
 */
#include "Objets/Outils/EntitesSgml.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

namespace {

constexpr quint32 kCodeMax = 65535;

// The decimal number of a numeric reference: digits only, 0 to 65535.
bool LireCode(QStringView texte, quint32& code) {
    if (texte.isEmpty()) return false;
    code = 0;
    for (QChar c : texte) {
        if (c < u'0' || c > u'9') return false;
        code = code * 10 + (c.unicode() - u'0');
        if (code > kCodeMax) return false;
    }
    return true;
}

// The position is made 1-based for the message.
[[noreturn]] void ErreurNonTerminee(const QString& chaine, qsizetype position) {
    throw EConvertError(Format(EntitesSgml_RS_EntiteNonTerminee_SD.Texte(), {chaine, position + 1}));
}

// The code of the numeric reference at `debut` ("&#...;" ending at `fin`),
// or the invalid-entity error.
quint32 CodeReference(const QString& chaine, qsizetype debut, qsizetype fin) {
    // Skips the "&#" and drops the ";": for "&#38;" with debut 0 and fin 4, this slices 2
    // characters from index 2, giving "38".
    const QStringView nombre = QStringView(chaine).sliced(debut + 2, fin - debut - 2);
    quint32 code = 0;
    if (!LireCode(nombre, code))
        throw EConvertError(Format(EntitesSgml_RS_EntiteInvalide_SSD.Texte(), {nombre.toString(), chaine, debut + 1}));
    return code;
}

QString Reference(quint32 code) { return QStringLiteral("&#%1;").arg(code); }

}  // namespace

// Only these four characters have names; any other character, even 'A', is encoded as a numeric
// reference ("&#65;").
TEntitesSgml::TEntitesSgml() {
    Ajouter(34, QStringLiteral("&quot;"));
    Ajouter(38, QStringLiteral("&amp;"));
    Ajouter(60, QStringLiteral("&lt;"));
    Ajouter(62, QStringLiteral("&gt;"));
}

// The base constructor runs first, so an XML table holds five names.
TEntitesXml::TEntitesXml() { Ajouter(39, QStringLiteral("&apos;")); }

void TEntitesSgml::Ajouter(quint32 code, const QString& entite) {
    FDict.insert(code, entite);
    FRevDict.insert(entite, code);
}

QString TEntitesSgml::EntiteDuCaractere(QChar caractere) const {
    // The default reference is built even when the name is found; '<' gives "&lt;".
    return FDict.value(caractere.unicode(), Reference(caractere.unicode()));
}

QString TEntitesSgml::RemplacerNomsEntitesParCodes(const QString& chaine) const {
    QString resultat;
    qsizetype suite = 0;
    // Each entity runs from an "&" to the next ";", and the text between entities is copied
    // unchanged. So "a & b" raises the unterminated error, and "a & b;" raises the unknown-entity
    // error on "& b;".
    for (qsizetype debut; (debut = chaine.indexOf(u'&', suite)) >= 0;) {
        const qsizetype fin = chaine.indexOf(u';', debut);
        if (fin < 0) ErreurNonTerminee(chaine, debut);
        resultat += QStringView(chaine).sliced(suite, debut - suite);
        const QString entite = chaine.sliced(debut, fin - debut + 1);
        if (entite.startsWith(u"&#")) {
            // Called only for its check: a numeric reference is copied as written once it is known
            // to be valid.
            CodeReference(chaine, debut, fin);
            resultat += entite;
        } else {
            // Exact lookup: "&AMP;" is unknown. Example: "x&lt;y" gives "x&#60;y".
            const auto trouve = FRevDict.constFind(entite);
            if (trouve == FRevDict.constEnd())
                throw EConvertError(Format(EntitesSgml_RS_EntiteInconnue_S.Texte(), {entite}));
            resultat += Reference(*trouve);
        }
        suite = fin + 1;
    }
    resultat += QStringView(chaine).sliced(suite);
    return resultat;
}

QString TEntitesSgml::RemplacerCodesEntitesParNoms(const QString& chaine) const {
    QString resultat;
    qsizetype suite = 0;
    // Only "&#" is searched, so named entities and bare "&" are copied as they are.
    for (qsizetype debut; (debut = chaine.indexOf(u"&#", suite)) >= 0;) {
        const qsizetype fin = chaine.indexOf(u';', debut);
        if (fin < 0) ErreurNonTerminee(chaine, debut);
        resultat += QStringView(chaine).sliced(suite, debut - suite);
        const auto nom = FDict.constFind(CodeReference(chaine, debut, fin));
        // A code without a name keeps its reference as written ("&#233;" stays). A named code is
        // normalised: "&#0038;" gives "&amp;".
        resultat += nom != FDict.constEnd() ? *nom : chaine.sliced(debut, fin - debut + 1);
        suite = fin + 1;
    }
    resultat += QStringView(chaine).sliced(suite);
    return resultat;
}

QString DecoderEntitesXml(const QString& chaine, const TEntitesSgml& entites, bool garderAscii) {
    // From here on every "&" starts a valid numeric reference.
    const QString codes = entites.RemplacerNomsEntitesParCodes(chaine);
    QString resultat;
    bool gardees = false;
    qsizetype suite = 0;
    for (qsizetype debut; (debut = codes.indexOf(u'&', suite)) >= 0;) {
        // fin is never -1 here, because the first pass has already raised on any unterminated
        // entity.
        const qsizetype fin = codes.indexOf(u';', debut);
        resultat += QStringView(codes).sliced(suite, debut - suite);
        const quint32 code = CodeReference(codes, debut, fin);
        if (garderAscii && code < 128) {
            resultat += QStringView(codes).sliced(debut, fin - debut + 1);
            gardees = true;
        } else {
            // The code is at most 65535, so it fits one UTF-16 unit.
            resultat += QChar(char16_t(code));
        }
        suite = fin + 1;
    }
    resultat += QStringView(codes).sliced(suite);
    // Example with garderAscii: "&lt;&#233;" becomes "&#60;&#233;", then "&#60;é", then "&lt;é".
    // Without garderAscii the result is "<é". Decoded characters are never parsed again, because
    // the last pass runs only when a reference was kept.
    return gardees ? entites.RemplacerCodesEntitesParNoms(resultat) : resultat;
}
