#pragma once
// Help pages: the text form of one streamed help editor, kept in the
// language module under "DFM/<identifier>":
//
//     object Editeur: THvTraductionEditeur
//       Header = 'Largeur=11339;Hauteur=7937'
//       TexteRiche = '<p>Premi'#232're ligne</p>' +
//         '<p>Suite</p>'
//       Titre = 'Param'#232'tres'
//       Aide.Possible = True
//       Aide.Boutons = [HvBFermer]
//       TypeCourant = HvAide
//     end
//
// Strings are quoted runs ('' for a quote) and #-codes joined without
// blanks, and joined across lines by "+". The rich text is HTML. The module
// can be refreshed from a server: the reader bounds the text, every string,
// the number of properties and of set elements, refuses what it does not
// know, and never raises.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

enum class THvTypeEditeur { HvAucun, HvBoite, HvInformation, HvConfirmation, HvAide };
inline constexpr int kNombreTypesEditeur = 5;

// Whether a kind of box may show the page, and with which buttons (their
// names, as the dialogs name them: "HvBFermer", "HvBOK"...).
struct TEditeurPossible {
    bool Possible = false;
    QStringList Boutons;
};

struct TPageAide {
    // The page's size in twips, from the header; 0 when it gives none.
    qint32 LargeurTwips = 0;
    qint32 HauteurTwips = 0;
    QString TexteRiche;
    QString Titre;
    qint32 LargeurEditeur = 0;
    qint32 HauteurEditeur = 0;
    std::array<TEditeurPossible, kNombreTypesEditeur> Editeurs = {{
        {false, {}},
        {false, {QStringLiteral("HvBFermer")}},
        {false, {QStringLiteral("HvBFermer")}},
        {false, {QStringLiteral("HvBCancel"), QStringLiteral("HvBOK")}},
        {true, {QStringLiteral("HvBFermer")}},
    }};
    THvTypeEditeur TypeCourant = THvTypeEditeur::HvAide;

    const TEditeurPossible& Editeur(THvTypeEditeur type) const { return Editeurs[size_t(type)]; }
    // The type shown: the current one when possible, else the first
    // possible one, else HvAucun.
    THvTypeEditeur TypeAffiche() const;
};

struct TLimitesPageAide {
    static constexpr qsizetype kOctetsMax = 512 * 1024;
    static constexpr qsizetype kLongueurChaineMax = 256 * 1024;
    static constexpr int kProprietesMax = 64;
    static constexpr int kElementsEnsembleMax = 16;
    static constexpr qint32 kTailleMax = 100000;  // pixels or twips
};

// The page of a text form; nothing and a reason when it is malformed or
// beyond the bounds.
std::optional<TPageAide> LirePageAide(const QByteArray& texte, QString* erreur = nullptr);

// The title read straight from the text form: the first line starting with
// "  Titre = '", scanned as quoted runs and #-codes up to the line's end.
// Empty when there is none, or when the line holds anything else (a doubled
// quote, a continuation, a code outside Unicode or a surrogate).
QString ExtraireTitreAide(const QString& texte);

// A page's text form in the language module, empty when there is none.
QByteArray LireRessourcePageAide(const QString& identifiant);
