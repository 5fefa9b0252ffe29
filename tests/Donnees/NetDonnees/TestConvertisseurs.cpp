// Translators of idents while a base of another version is read.

#include "Donnees/NetDonnees/Convertisseurs.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Counts its work after reading, and fails it when asked.
class TTraitementEssai : public TObjetInterfacable, public virtual ITraitementPostLecture {
    // Registered with ORVO_CLASSE under TObjetInterfacable, so the dictionary can hold it as a
    // TObjetInterfacable and reach its post-read work only through the interface query below.
    ORVO_CLASSE(TTraitementEssai, TObjetInterfacable)
public:
    // The journal is held by reference, so it must outlive the object; the tests below keep it as
    // a local declared before the dictionary.
    TTraitementEssai(QStringList& journal, QString nom, bool echec)
        : TObjetInterfacable(false), FJournal(journal), FNom(std::move(nom)), FEchec(echec) {}
    void TraiterPostLecture() override {
        // The name is logged before the possible throw, so a failing run still shows in the
        // journal; that is how the ordering test sees B even though B fails.
        FJournal << FNom;
        if (FEchec) throw EAbort();
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        // Answers ITraitementPostLecture first and leaves other interfaces to the base class;
        // without it the dictionary would not find this translator's post-read work.
        return ChercherParmi<ITraitementPostLecture>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QStringList& FJournal;
    QString FNom;
    bool FEchec;
};

TEST(Convertisseurs, TranslationsParNom) {
    TDictionnaireConvertisseurs dictionnaire;
    dictionnaire.AjouterTranslateurCardinal(QStringLiteral("Utilisateur"));
    dictionnaire.AjouterTranslation(QStringLiteral("Utilisateur"), 5, 50);
    dictionnaire.AjouterTranslation(QStringLiteral("Utilisateur"), 0, 7);
    // Source ident 5 already maps to 50, so a second mapping for 5 is refused with EListError,
    // even with another target.
    EXPECT_THROW(dictionnaire.AjouterTranslation(QStringLiteral("Utilisateur"), 5, 51), EListError);
    EXPECT_EQ(dictionnaire.Translater(QStringLiteral("Utilisateur"), 5), 50u);
    EXPECT_EQ(dictionnaire.Translater(QStringLiteral("Utilisateur"), 0), 0u);  // 0 stays 0
    // An ident with no translation gives 0 rather than passing through unchanged.
    EXPECT_EQ(dictionnaire.Translater(QStringLiteral("Utilisateur"), 6), 0u);
    // An unknown translator name also gives 0, and Get for that name gives null.
    EXPECT_EQ(dictionnaire.Translater(QStringLiteral("Groupe"), 5), 0u);
    EXPECT_EQ(dictionnaire.Get(QStringLiteral("Groupe")), nullptr);
    // A second translator under a name already used is refused the same way as a duplicate
    // translation.
    EXPECT_THROW(dictionnaire.AjouterTranslateurCardinal(QStringLiteral("Utilisateur")), EListError);
}

TEST(Convertisseurs, TraitementsApresLectureDansLOrdreMalgreUnEchec) {
    QStringList journal;
    TDictionnaireConvertisseurs dictionnaire;
    dictionnaire.AjouterTranslateur(
        QStringLiteral("B"), Possede<TObjetInterfacable>(Creer<TTraitementEssai>(journal, QStringLiteral("B"), true)));
    dictionnaire.AjouterTranslateurCardinal(QStringLiteral("C"));
    dictionnaire.AjouterTranslateur(
        QStringLiteral("A"), Possede<TObjetInterfacable>(Creer<TTraitementEssai>(journal, QStringLiteral("A"), false)));
    // B throws EAbort, yet the call must return normally, since nothing here catches it.
    dictionnaire.TraiterPostLecture();
    // The journal gives insertion order, B before A, not name order, and A still runs after B
    // fails; C is a cardinal translator and logs nothing.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
}

}  // namespace
