/*
 * Parses a help page stored as form-like text: an "object [Nom:] THvTraductionEditeur" header,
 * then name = value properties up to "end", each passed to an ICibleProprietesPage. TLecteurPage
 * reads in a single pass, keeping a position in the text; each step skips blanks first. The first
 * failure records its reason and position and stops the read. Sizes, counts and lengths are
 * bounded by TLimitesPageAide. The file also picks the editor kind a page shows, scans a title out
 * of raw page text, and reads a page resource by identifier.
 */
#include "Ihm/Aide/PageAide.h"

#include "Cadre/Traduction/ModuleDeRessources.h"
#include "Plateforme/Rtl/Ansi.h"

#include <functional>
#include <map>

namespace {

// The largest Unicode code point; both the reader and the title scan refuse codes above it.
constexpr char32_t kCodeMax = 0x10FFFF;

bool EstSubstitut(qint64 code) { return code >= 0xD800 && code <= 0xDFFF; }

// Appends a code point; false for one outside Unicode or a surrogate.
bool AjouterCode(QString& texte, qint64 code) {
    // A negative, too large or surrogate code appends nothing, so a refused code leaves the text
    // unchanged.
    if (code < 0 || code > qint64(kCodeMax) || EstSubstitut(code)) return false;
    const char32_t c = char32_t(code);
    texte.append(QString::fromUcs4(&c, 1));
    return true;
}

// Holds a reference to the text, so the text must outlive the reader; in LirePageAide the
// converted temporary lives until Lire returns.
class TLecteurPage {
public:
    explicit TLecteurPage(const QString& texte) : FTexte(texte) {}

    bool Lire(ICibleProprietesPage& page, QString& erreur) {
        // Checks run in order: the header, then the properties, then nothing but blanks after end.
        // A failure that recorded no reason gets the generic message.
        if (!LireEntete() || !LireProprietes(page) || !Fin()) {
            erreur = FErreur.isEmpty() ? QStringLiteral("page d'aide mal formée") : FErreur;
            return false;
        }
        return true;
    }

private:
    bool Echec(const QString& raison) {
        // Only the first reason is kept, so the message names the earliest failure and its
        // position.
        if (FErreur.isEmpty()) FErreur = raison + QStringLiteral(" (position %1)").arg(FPos);
        return false;
    }
    bool AuBout() const { return FPos >= FTexte.size(); }
    // Returns a null QChar at the end, which matches no sign, digit or letter tested, so callers
    // need no separate end check.
    QChar Courant() const { return AuBout() ? QChar() : FTexte[FPos]; }
    void Blancs() {
        while (!AuBout() && (Courant().isSpace())) ++FPos;
    }
    static bool DebutIdentifiant(QChar c) { return c.isLetter() || c == u'_'; }

    // A name, dotted names included ("Aide.Possible").
    bool Identifiant(QString& nom) {
        Blancs();
        // A name must start with a letter or an underscore; digits and dots are allowed only after
        // that, so "Aide.Possible" reads as one name.
        if (!DebutIdentifiant(Courant())) return Echec(QStringLiteral("nom attendu"));
        const qsizetype debut = FPos;
        while (!AuBout() && (Courant().isLetterOrNumber() || Courant() == u'_' || Courant() == u'.')) ++FPos;
        // The length is checked after the scan, so a 65-character name fails with FPos already
        // past it.
        if (FPos - debut > 64) return Echec(QStringLiteral("nom trop long"));
        nom = FTexte.mid(debut, FPos - debut);
        return true;
    }
    bool Mot(const char* attendu) {
        QString nom;
        if (!Identifiant(nom)) return false;
        // The keyword match ignores case, unlike the class name and the property names, which are
        // compared exactly.
        return nom.compare(QLatin1String(attendu), Qt::CaseInsensitive) == 0 ||
               Echec(QStringLiteral("« %1 » attendu").arg(QLatin1String(attendu)));
    }
    bool Signe(QChar signe) {
        Blancs();
        if (Courant() != signe) return Echec(QStringLiteral("« %1 » attendu").arg(signe));
        ++FPos;
        return true;
    }

    // "object [Nom:] THvTraductionEditeur"
    bool LireEntete() {
        if (!Mot("object")) return false;
        QString nom;
        if (!Identifiant(nom)) return false;
        Blancs();
        // With a colon, the second name is the class; without one, the single name must be the
        // class itself.
        if (Courant() == u':') {
            ++FPos;
            if (!Identifiant(nom)) return false;
        }
        return nom == u"THvTraductionEditeur" || Echec(QStringLiteral("classe inconnue"));
    }

    bool Fin() {
        Blancs();
        return AuBout() || Echec(QStringLiteral("texte après la fin"));
    }

    bool LireProprietes(ICibleProprietesPage& page) {
        // nombre counts the properties read so far; "end" is still accepted after kProprietesMax
        // of them, but one more property fails.
        for (int nombre = 0;; ++nombre) {
            QString nom;
            if (!Identifiant(nom)) return false;
            if (nom.compare(u"end", Qt::CaseInsensitive) == 0) return true;
            if (nombre >= TLimitesPageAide::kProprietesMax) return Echec(QStringLiteral("trop de propriétés"));
            if (!Signe(u'=') || !Propriete(page, nom)) return false;
        }
    }

    // Each value is read whole before it is set.
    bool Propriete(ICibleProprietesPage& page, const QString& nom) {
        QString texte;
        qint32 entier = 0;
        if (nom == u"Header") {
            qint32 largeur = 0, hauteur = 0;
            // The header value is a string whose content is parsed a second time. SetHeader is
            // called only once both steps succeed, and a key the header omits leaves that size at
            // 0.
            if (!Chaine(texte) || !LireEnteteViewer(texte, largeur, hauteur)) return false;
            page.SetHeader(largeur, hauteur);
            return true;
        }
        if (nom == u"TexteRiche" || nom == u"Titre") {
            if (!Chaine(texte)) return false;
            nom == u"Titre" ? page.SetTitre(texte) : page.SetTexteRiche(texte);
            return true;
        }
        if (nom == u"LargeurEditeur" || nom == u"HauteurEditeur") {
            if (!Entier(entier)) return false;
            nom == u"LargeurEditeur" ? page.SetLargeurEditeur(entier) : page.SetHauteurEditeur(entier);
            return true;
        }
        if (nom == u"TypeCourant") {
            THvTypeEditeur type = THvTypeEditeur::HvAucun;
            if (!TypeEditeur(type)) return false;
            page.SetTypeCourant(type);
            return true;
        }
        // The index of each prefix is taken as the editor kind through THvTypeEditeur(i), so this
        // list's order must match the enumeration's values.
        static const char* const kEditeurs[kNombreTypesEditeur] = {"Aucun", "Boite", "Information", "Confirmation",
                                                                    "Aide"};
        for (int i = 0; i < kNombreTypesEditeur; ++i) {
            const QString prefixe = QLatin1String(kEditeurs[i]) + u'.';
            // The prefix test is case-sensitive; "Aide.Possible" selects index 4 with field
            // "Possible".
            if (!nom.startsWith(prefixe)) continue;
            const auto type = THvTypeEditeur(i);
            const QString champ = nom.mid(prefixe.size());
            if (champ == u"Possible") {
                bool possible = false;
                if (!Booleen(possible)) return false;
                page.SetPossible(type, possible);
                return true;
            }
            if (champ == u"Boutons") {
                QStringList boutons;
                if (!Ensemble(boutons)) return false;
                page.SetBoutons(type, boutons);
                return true;
            }
        }
        // Unknown names and unknown fields under a known prefix both end here.
        return Echec(QStringLiteral("propriété inconnue ") + nom.left(64));
    }

    bool Booleen(bool& valeur) {
        QString mot;
        if (!Identifiant(mot)) return false;
        // Only "True" and "False" are accepted, with that exact case.
        if (mot == u"True") valeur = true;
        else if (mot == u"False") valeur = false;
        else return Echec(QStringLiteral("booléen attendu"));
        return true;
    }

    bool TypeEditeur(THvTypeEditeur& type) {
        static const std::map<QString, THvTypeEditeur> kTypes = {
            {QStringLiteral("HvAucun"), THvTypeEditeur::HvAucun},
            {QStringLiteral("HvBoite"), THvTypeEditeur::HvBoite},
            {QStringLiteral("HvInformation"), THvTypeEditeur::HvInformation},
            {QStringLiteral("HvConfirmation"), THvTypeEditeur::HvConfirmation},
            {QStringLiteral("HvAide"), THvTypeEditeur::HvAide}};
        QString mot;
        if (!Identifiant(mot)) return false;
        const auto it = kTypes.find(mot);
        if (it == kTypes.end()) return Echec(QStringLiteral("type d'éditeur inconnu"));
        type = it->second;
        return true;
    }

    bool Entier(qint32& valeur) {
        Blancs();
        const bool negatif = Courant() == u'-';
        if (negatif) ++FPos;
        // A digit is required after the optional minus sign.
        if (!Courant().isDigit()) return Echec(QStringLiteral("entier attendu"));
        qint64 v = 0;
        while (!AuBout() && Courant().isDigit()) {
            v = v * 10 + Courant().digitValue();
            // The bound is checked at every digit, so a long run of digits fails before v can grow
            // large.
            if (v > TLimitesPageAide::kTailleMax) return Echec(QStringLiteral("entier hors limites"));
            ++FPos;
        }
        // A negative number is read in full and then refused, after valeur has been set to 0.
        valeur = qint32(negatif ? 0 : v);
        return !negatif || Echec(QStringLiteral("taille négative"));
    }

    bool Ensemble(QStringList& elements) {
        elements.clear();
        if (!Signe(u'[')) return false;
        Blancs();
        // An empty set "[]" is allowed and gives an empty list.
        if (Courant() == u']') {
            ++FPos;
            return true;
        }
        for (;;) {
            // Checked before each element, so at most kElementsEnsembleMax elements are read and
            // one more fails.
            if (elements.size() >= TLimitesPageAide::kElementsEnsembleMax)
                return Echec(QStringLiteral("ensemble trop grand"));
            QString element;
            if (!Identifiant(element)) return false;
            elements << element;
            Blancs();
            if (Courant() == u']') {
                ++FPos;
                return true;
            }
            // Anything other than a comma or a closing bracket after an element fails here.
            if (!Signe(u',')) return false;
        }
    }

    // Quoted runs and #-codes, joined across lines by "+".
    bool Chaine(QString& valeur) {
        valeur.clear();
        for (;;) {
            Blancs();
            // Each segment, including one after a plus, must start with a quote or #, so a
            // trailing "+" fails.
            if (Courant() != u'\'' && Courant() != u'#') return Echec(QStringLiteral("chaîne attendue"));
            while (Courant() == u'\'' || Courant() == u'#') {
                if (!(Courant() == u'\'' ? Guillemets(valeur) : Code(valeur))) return false;
                // The length is checked after each whole run, so one run may pass the limit before
                // the failure.
                if (valeur.size() > TLimitesPageAide::kLongueurChaineMax)
                    return Echec(QStringLiteral("chaîne trop longue"));
            }
            // FPos is restored when no plus follows, leaving the position just after the string's
            // last run.
            const qsizetype avant = FPos;
            Blancs();
            if (Courant() != u'+') {
                FPos = avant;
                return true;
            }
            ++FPos;
        }
    }
    bool Guillemets(QString& valeur) {
        ++FPos;
        for (;;) {
            // A quoted run may not cross a line break; longer texts are split into runs joined by
            // "+".
            if (AuBout() || Courant() == u'\n' || Courant() == u'\r')
                return Echec(QStringLiteral("chaîne non terminée"));
            if (Courant() == u'\'') {
                ++FPos;
                // A doubled quote stands for one quote: 'it''s' gives it's, because the second
                // quote falls through and is appended, while any other character ends the run.
                if (Courant() != u'\'') return true;
            }
            valeur.append(Courant());
            ++FPos;
        }
    }
    bool Code(QString& valeur) {
        ++FPos;
        if (!Courant().isDigit()) return Echec(QStringLiteral("code de caractère attendu"));
        qint64 code = 0;
        while (!AuBout() && Courant().isDigit()) {
            code = code * 10 + Courant().digitValue();
            // The bound is checked at every digit, so a long run of digits fails before it can
            // grow large.
            if (code > qint64(kCodeMax)) return Echec(QStringLiteral("code de caractère hors Unicode"));
            ++FPos;
        }
        // A surrogate code passes the range check above but fails here.
        return AjouterCode(valeur, code) || Echec(QStringLiteral("code de caractère invalide"));
    }

    // "Largeur=<twips>;Hauteur=<twips>", in any order; other keys are refused.
    bool LireEnteteViewer(const QString& entete, qint32& largeur, qint32& hauteur) {
        // Empty fields from doubled or trailing semicolons are skipped, so
        // "Largeur=10;;Hauteur=20;" reads 10 and 20.
        for (const QString& champ : entete.split(u';', Qt::SkipEmptyParts)) {
            const qsizetype egal = champ.indexOf(u'=');
            bool ok = false;
            // A field without "=" fails because ok stays false. The value and the key are trimmed,
            // so "Largeur = 10" is accepted.
            const int valeur = egal < 0 ? 0 : champ.mid(egal + 1).trimmed().toInt(&ok);
            if (!ok || valeur < 0 || valeur > TLimitesPageAide::kTailleMax)
                return Echec(QStringLiteral("en-tête mal formé"));
            const QString cle = champ.left(egal).trimmed();
            // A repeated key keeps its last value.
            if (cle == u"Largeur") largeur = valeur;
            else if (cle == u"Hauteur") hauteur = valeur;
            else return Echec(QStringLiteral("en-tête mal formé"));
        }
        return true;
    }

    const QString& FTexte;
    qsizetype FPos = 0;
    QString FErreur;
};

}  // namespace

THvTypeEditeur PremierTypePossible(const std::array<TEditeurPossible, kNombreTypesEditeur>& editeurs) {
    // Index 0 is skipped, so the first possible kind from index 1 upward wins; when none is
    // possible the result is HvAucun.
    for (int i = 1; i < kNombreTypesEditeur; ++i)
        if (editeurs[size_t(i)].Possible) return THvTypeEditeur(i);
    return THvTypeEditeur::HvAucun;
}

THvTypeEditeur TPageAide::TypeAffiche() const {
    // The page's current kind is kept when it is possible or is HvAucun; otherwise the first
    // possible kind replaces it.
    if (Editeur(TypeCourant).Possible || TypeCourant == THvTypeEditeur::HvAucun) return TypeCourant;
    return PremierTypePossible(Editeurs);
}

bool LirePageAide(const QByteArray& texte, ICibleProprietesPage& cible, QString* erreur) {
    QString raison;
    bool lue = false;
    // Oversized input is refused before conversion, with no position in the reason.
    if (texte.size() > TLimitesPageAide::kOctetsMax)
        raison = QStringLiteral("page d'aide trop grande");
    else
        lue = TLecteurPage(AnsiVersTexte(texte)).Lire(cible, raison);
    // On success raison is still empty, so erreur is cleared.
    if (erreur) *erreur = raison;
    return lue;
}

std::optional<TPageAide> LirePageAide(const QByteArray& texte, QString* erreur) {
    TPageAide page;
    // The page is built with default values and then filled; a failed parse discards the partly
    // filled page.
    if (!LirePageAide(texte, page, erreur)) return std::nullopt;
    return page;
}

QString ExtraireTitreAide(const QString& texte) {
    // Only the first occurrence of a newline, two spaces and "Titre = '" is used, so the title
    // needs that exact indent and spacing.
    static const QString kDebut = QStringLiteral("\n  Titre = '");
    const qsizetype debut = texte.indexOf(kDebut);
    if (debut < 0) return {};
    qsizetype i = debut + kDebut.size();
    // One blank after the opening quote is dropped: "Titre = ' Aide'" gives "Aide".
    if (i < texte.size() && texte[i] == u' ') ++i;
    const auto finDeLigne = [&](qsizetype j) { return j < texte.size() && (texte[j] == u'\r' || texte[j] == u'\n'); };

    QString titre;
    bool code = false;
    bool chiffres = false;
    qint64 valeur = 0;
    const auto ajouter = [&] {
        const bool ok = chiffres && AjouterCode(titre, valeur);
        valeur = 0;
        chiffres = false;
        return ok;
    };
    for (; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (!code) {
            // Outside a code, every character up to the next quote is kept as it is.
            if (c != u'\'') {
                titre.append(c);
                continue;
            }
            // A quote followed by # closes the run and starts codes; 'A'#233'b' gives A, code
            // point 233, then b.
            if (i + 1 < texte.size() && texte[i + 1] == u'#') {
                code = true;
                ++i;
                continue;
            }
            // A closing quote is accepted only when a line break follows it.
            if (finDeLigne(i + 1)) return titre;
            return {};  // a doubled quote, a continuation, or the text's end
        }
        if (c.isDigit()) {
            valeur = valeur * 10 + c.digitValue();
            chiffres = true;
            // Stops the decoding as soon as the value passes the Unicode limit, so long digit runs
            // cannot grow large.
            if (valeur > qint64(kCodeMax)) return {};
        } else if (c == u'#') {
            // Between codes, # appends the pending code, so #65#66 gives two characters; a # with
            // no digits before it fails.
            if (!ajouter()) return {};
        } else if (c == u'\'') {
            // A quote after codes appends the last code and reopens a quoted run.
            if (!ajouter()) return {};
            code = false;
        } else if (finDeLigne(i)) {
            // A line break right after codes ends the title, as with 'A'#10 at the end of a line.
            return ajouter() ? titre : QString();
        } else {
            return {};
        }
    }
    // The text ends after a code as at a line's end.
    return code && ajouter() ? titre : QString();
}

QByteArray LireRessourcePageAide(const QString& identifiant) {
    // An empty identifier or one containing a slash returns an empty array without a lookup; an
    // empty array then fails to parse at its first name.
    if (identifiant.isEmpty() || identifiant.contains(u'/')) return {};
    return LireRessourceProgramme(QStringLiteral("DFM/") + identifiant);
}
