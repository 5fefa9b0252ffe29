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

// What reading a page sets, property by property in the text's order (the
// help editor's published properties).
class ICibleProprietesPage {
public:
    // The page's size in twips; 0 when the header gives none.
    virtual void SetHeader(qint32 largeurTwips, qint32 hauteurTwips) = 0;
    virtual void SetTexteRiche(const QString& texte) = 0;
    virtual void SetTitre(const QString& titre) = 0;
    virtual void SetLargeurEditeur(qint32 largeur) = 0;
    virtual void SetHauteurEditeur(qint32 hauteur) = 0;
    virtual void SetPossible(THvTypeEditeur type, bool possible) = 0;
    virtual void SetBoutons(THvTypeEditeur type, const QStringList& boutons) = 0;
    virtual void SetTypeCourant(THvTypeEditeur type) = 0;

protected:
    ~ICibleProprietesPage() = default;
};

// A page's properties as read, the last value of each kept.
struct TPageAide final : ICibleProprietesPage {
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

    void SetHeader(qint32 largeurTwips, qint32 hauteurTwips) override {
        LargeurTwips = largeurTwips;
        HauteurTwips = hauteurTwips;
    }
    void SetTexteRiche(const QString& texte) override { TexteRiche = texte; }
    void SetTitre(const QString& titre) override { Titre = titre; }
    void SetLargeurEditeur(qint32 largeur) override { LargeurEditeur = largeur; }
    void SetHauteurEditeur(qint32 hauteur) override { HauteurEditeur = hauteur; }
    void SetPossible(THvTypeEditeur type, bool possible) override { Editeurs[size_t(type)].Possible = possible; }
    void SetBoutons(THvTypeEditeur type, const QStringList& boutons) override { Editeurs[size_t(type)].Boutons = boutons; }
    void SetTypeCourant(THvTypeEditeur type) override { TypeCourant = type; }
};

// The first possible type, in the enumeration's order; HvAucun when none.
THvTypeEditeur PremierTypePossible(const std::array<TEditeurPossible, kNombreTypesEditeur>& editeurs);

struct TLimitesPageAide {
    static constexpr qsizetype kOctetsMax = 512 * 1024;
    static constexpr qsizetype kLongueurChaineMax = 256 * 1024;
    static constexpr int kProprietesMax = 64;
    static constexpr int kElementsEnsembleMax = 16;
    static constexpr qint32 kTailleMax = 100000;  // pixels or twips
};

// Reads a text form into the target, each property as it comes; false and
// a reason when it is malformed or beyond the bounds (the target may then
// hold the properties read before).
bool LirePageAide(const QByteArray& texte, ICibleProprietesPage& cible, QString* erreur = nullptr);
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
