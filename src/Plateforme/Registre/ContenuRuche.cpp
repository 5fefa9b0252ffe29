/*
 * Keeps a hive as an ordered list of keys, each with an ordered list of values, plus hashes from
 * the case-folded path or name to the list position, and converts it to and from its text form.
 * Ecrire and CleCreee append new entries and record their position; Detruire removes keys and
 * rebuilds the key hash, since positions shift. Analyser fills a fresh content and takes it only
 * if every line was understood; Texte writes keys and values back in the order they were added,
 * with Encoder's escapes, which Decoder reverses.
 */
#include "Plateforme/Registre/ContenuRuche.h"

#include <QStringDecoder>

namespace {

bool MemeNom(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The path names the key or a key under it.
bool EstSousCle(const QString& chemin, const QString& cle) {
    // The empty path is the root, which holds every key.
    if (cle.isEmpty()) return true;
    if (chemin.size() < cle.size() || !MemeNom(chemin.left(cle.size()), cle)) return false;
    // A separator must follow the prefix: "A\B" is under "A", but "A\BC" is not under "A\B".
    return chemin.size() == cle.size() || chemin.at(cle.size()) == u'\\';
}

// The pieces of a line, each with the characters that would end or cut it.
enum class TPiece { Nom, Chemin, Donnee, Element };

bool AEchapper(char16_t c, TPiece piece, bool auBord) {
    // "%" is always escaped, so a literal one is never read as the start of an escape.
    if (c < 0x20 || c == 0x7F || c == u'%') return true;
    switch (piece) {
        case TPiece::Nom:
            // Blanks only at the ends, because the reader trims names: "a b" keeps its space, " a"
            // is written "%20a".
            return c == u'=' || c == u'[' || c == u']' || c == u';' || c == u'#' || (auBord && c == u' ');
        case TPiece::Chemin:
            return c == u'[' || c == u']';
        case TPiece::Element:
            return c == u',';
        case TPiece::Donnee:
            break;
    }
    return false;
}

QByteArray Encoder(const QString& texte, TPiece piece) {
    QString resultat;
    resultat.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte.at(i).unicode();
        // auBord is true for the first and the last character.
        if (AEchapper(c, piece, i == 0 || i == texte.size() - 1))
            resultat += u'%' + QString::number(c, 16).toUpper().rightJustified(2, u'0');
        else
            resultat += QChar(c);
    }
    return resultat.toUtf8();
}

int ValeurHexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// False for a "%" not followed by two hexadecimal digits, or bytes that are
// not UTF-8.
bool Decoder(const QByteArray& octets, QString& texte) {
    QByteArray brut;
    brut.reserve(octets.size());
    for (qsizetype i = 0; i < octets.size(); ++i) {
        if (octets.at(i) != '%') {
            brut += octets.at(i);
            continue;
        }
        // Two characters must follow the "%": a "%4" at the end, or the lone "%" of
        // kUnElementVide, fails here.
        if (i + 2 >= octets.size()) return false;
        const int fort = ValeurHexa(octets.at(i + 1)), faible = ValeurHexa(octets.at(i + 2));
        if (fort < 0 || faible < 0) return false;
        // Escaped and plain bytes are decoded together as UTF-8 afterwards, so "%C3%A9" also reads
        // as "é".
        brut += char(fort * 16 + faible);
        i += 2;
    }
    // hasError reports bytes that are not UTF-8, which decode alone would have replaced without
    // failing.
    QStringDecoder decodeur(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    texte = decodeur.decode(brut);
    return !decodeur.hasError();
}

QByteArray GaucheSansBlancs(const QByteArray& texte) {
    qsizetype debut = 0;
    while (debut < texte.size() && (texte.at(debut) == ' ' || texte.at(debut) == '\t')) ++debut;
    return texte.mid(debut);
}

bool LireNombre(const QByteArray& texte, quint32& nombre) {
    const QByteArray chiffres = texte.trimmed();
    // Eleven digits cannot fit in 32 bits; ten may still be too many, as 4294967296, which the
    // check below rejects. Only digits pass, so "-1" fails.
    if (chiffres.isEmpty() || chiffres.size() > 10) return false;
    for (const char c : chiffres)
        if (c < '0' || c > '9') return false;
    const quint64 valeur = chiffres.toULongLong();
    if (valeur > 0xFFFFFFFFull) return false;
    nombre = quint32(valeur);
    return true;
}

// The data of a list of one empty item, which no data would otherwise tell
// from an empty list: a "%" that escapes nothing, which no item writes.
constexpr char kUnElementVide[] = "%";

bool LireDonnee(const QByteArray& type, const QByteArray& donnee, TValeurRegistre& valeur) {
    if (type == "sz") {
        QString texte;
        if (!Decoder(donnee, texte)) return false;
        valeur = texte;
        return true;
    }
    if (type == "dword") {
        quint32 nombre = 0;
        if (!LireNombre(donnee, nombre)) return false;
        valeur = nombre;
        return true;
    }
    if (type == "multi_sz") {
        QStringList liste;
        // Tested before splitting: the lone "%" as a piece would fail in Decoder.
        if (donnee == kUnElementVide) {
            liste.append(QString());
        } else if (!donnee.isEmpty()) {
            // A "," inside an item was written "%2C", so splitting on bare commas gives back each
            // item exactly.
            for (const QByteArray& piece : donnee.split(',')) {
                QString element;
                if (!Decoder(piece, element)) return false;
                liste.append(element);
            }
        }
        valeur = liste;
        return true;
    }
    return false;
}

QByteArray EcrireDonnee(const TValeurRegistre& valeur) {
    if (const QString* texte = std::get_if<QString>(&valeur)) return "sz:" + Encoder(*texte, TPiece::Donnee);
    if (const quint32* nombre = std::get_if<quint32>(&valeur)) return "dword:" + QByteArray::number(*nombre);
    // Only the list is left, the other two alternatives having returned above.
    const QStringList& liste = std::get<QStringList>(valeur);
    // Written the usual way, [""] would give empty data and read back as an empty list; the lone
    // "%" keeps the two apart.
    if (liste.size() == 1 && liste.first().isEmpty()) return QByteArray("multi_sz:") + kUnElementVide;
    QByteArrayList elements;
    for (const QString& element : liste) elements.append(Encoder(element, TPiece::Element));
    return "multi_sz:" + elements.join(',');
}

}  // namespace

QString TContenuRuche::NormaliserChemin(const QString& chemin) {
    // SkipEmptyParts drops leading, trailing and doubled separators.
    return chemin.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

const TContenuRuche::TCle* TContenuRuche::Cle(const QString& chemin) const {
    // Found by the case-folded path; the stored Chemin keeps the case first written.
    const auto position = FPositionsCles.constFind(chemin.toCaseFolded());
    return position == FPositionsCles.constEnd() ? nullptr : &FCles.at(*position);
}

// The reference points into FCles and no longer holds after the next append or removal.
TContenuRuche::TCle& TContenuRuche::CleCreee(const QString& chemin) {
    const QString replie = chemin.toCaseFolded();
    const auto position = FPositionsCles.constFind(replie);
    if (position != FPositionsCles.constEnd()) return FCles[*position];
    // The position taken before the append is the new key's index.
    FPositionsCles.insert(replie, FCles.size());
    FCles.append(TCle{chemin, {}, {}});
    return FCles.last();
}

bool TContenuRuche::CleExiste(const QString& cle) const {
    const QString chemin = NormaliserChemin(cle);
    if (chemin.isEmpty()) return true;
    // A key with no section of its own exists when a stored key lies under it: "A" exists when
    // only "A\B" has a section.
    for (const TCle& existante : FCles)
        if (EstSousCle(existante.Chemin, chemin)) return true;
    return false;
}

const TValeurRegistre* TContenuRuche::Valeur(const QString& cle, const QString& nom) const {
    const TCle* trouvee = Cle(NormaliserChemin(cle));
    if (!trouvee) return nullptr;
    const auto position = trouvee->PositionsValeurs.constFind(nom.toCaseFolded());
    return position == trouvee->PositionsValeurs.constEnd() ? nullptr : &trouvee->Valeurs.at(*position).Valeur;
}

void TContenuRuche::Ecrire(const QString& cle, const QString& nom, const TValeurRegistre& valeur) {
    TCle& cible = CleCreee(NormaliserChemin(cle));
    const QString replie = nom.toCaseFolded();
    const auto position = cible.PositionsValeurs.constFind(replie);
    if (position != cible.PositionsValeurs.constEnd()) {
        // Replacing keeps the name's first spelling and its place in the text.
        cible.Valeurs[*position].Valeur = valeur;
        return;
    }
    cible.PositionsValeurs.insert(replie, cible.Valeurs.size());
    cible.Valeurs.append(TEntree{nom, valeur});
}

bool TContenuRuche::Detruire(const QString& cle) {
    const QString chemin = NormaliserChemin(cle);
    // An empty path matches every key, so all would go; TRucheIni refuses the root before calling.
    if (FCles.removeIf([&](const TCle& existante) { return EstSousCle(existante.Chemin, chemin); }) == 0) return false;
    // Removal shifts positions, so the index is rebuilt from the remaining keys.
    FPositionsCles.clear();
    for (qsizetype i = 0; i < FCles.size(); ++i) FPositionsCles.insert(FCles.at(i).Chemin.toCaseFolded(), i);
    return true;
}

bool TContenuRuche::Analyser(const QByteArray& texte) {
    // Read into a separate content so that a failure leaves *this untouched.
    TContenuRuche lu;
    bool dansUneCle = false;
    QString cheminCourant;
    // Both LF and CR LF line ends are taken.
    for (QByteArray ligne : texte.split('\n')) {
        if (ligne.endsWith('\r')) ligne.chop(1);
        const QByteArray debut = GaucheSansBlancs(ligne);
        // Indented comment lines count as comments.
        if (debut.isEmpty() || debut.startsWith(';') || debut.startsWith('#')) continue;

        if (debut.startsWith('[')) {
            const QByteArray entete = debut.trimmed();
            QString chemin;
            // The trimmed header must end with "]", and its inside decodes like any path.
            if (!entete.endsWith(']') || !Decoder(entete.mid(1, entete.size() - 2), chemin)) return false;
            // The stored spelling is kept, so a later section differing only in case adds to the
            // first key.
            cheminCourant = lu.CleCreee(NormaliserChemin(chemin)).Chemin;
            dansUneCle = true;
            continue;
        }

        // The first "=" ends the name, since names escape "=", and the first ":" after it ends the
        // type; the data after that may hold anything, ":" and "=" included.
        const qsizetype egal = debut.indexOf('=');
        const qsizetype deuxPoints = debut.indexOf(':', egal + 1);
        // A value line before any section, or without "=" and then ":", makes the whole text
        // unreadable.
        if (!dansUneCle || egal < 0 || deuxPoints < 0) return false;
        QString nom;
        TValeurRegistre valeur;
        if (!Decoder(debut.left(egal).trimmed(), nom) ||
            !LireDonnee(debut.mid(egal + 1, deuxPoints - egal - 1).trimmed(), debut.mid(deuxPoints + 1), valeur))
            return false;
        lu.Ecrire(cheminCourant, nom, valeur);
    }
    *this = std::move(lu);
    return true;
}

QByteArray TContenuRuche::Texte() const {
    QByteArray texte;
    for (const TCle& cle : FCles) {
        // One blank line between sections.
        if (!texte.isEmpty()) texte += '\n';
        // A key without values still gets its section, so it still exists once read back.
        texte += '[' + Encoder(cle.Chemin, TPiece::Chemin) + "]\n";
        for (const TEntree& entree : cle.Valeurs)
            texte += Encoder(entree.Nom, TPiece::Nom) + '=' + EcrireDonnee(entree.Valeur) + '\n';
    }
    return texte;
}
