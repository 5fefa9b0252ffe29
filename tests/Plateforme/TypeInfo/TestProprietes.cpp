/*
 * Checks that class descriptors list their published properties with index, name, type and stored
 * flag. Inherited properties come first, even through a class that publishes nothing. Each
 * property's accessors read and write a value through an object pointer. TBase publishes two
 * properties and TDerivee adds a third through its own indexed accessors. TJamaisDecrite serves
 * both as an object of an unrelated class and as a class whose descriptor is never asked for.
 */
#include "Plateforme/TypeInfo/Proprietes.h"

#include <gtest/gtest.h>

namespace {

// Publishes two properties through private accessors, one of them shared
// by index.
class TBase : public TObject {
    ORVO_CLASSE(TBase, TObject)
    ORVO_PROPRIETES(TBase,
        ORVO_PROPRIETE(0, Numero, qint32, true, GetNumero, SetNumero),
        ORVO_PROPRIETE(1, Nom, QString, false, GetTexte, SetTexte))

public:
    qint32 FNumero = 0;
    // Three slots, so the indexed accessors shared by Nom (index 1) and Code (index 2) each write
    // their own; slot 0 is not used by any property.
    QString FTextes[3];

private:
    qint32 GetNumero() const { return FNumero; }
    void SetNumero(qint32 valeur) { FNumero = valeur; }
    QString GetTexte(qint32 index) const { return FTextes[index]; }
    void SetTexte(qint32 index, const QString& valeur) { FTextes[index] = valeur; }
};

// Publishes nothing of its own.
class TIntermediaire : public TBase {
    ORVO_CLASSE(TIntermediaire, TBase)
};

// Redeclares GetTexte and SetTexte so its Code property (index 2) binds to this class's accessors,
// which use the same FTextes array as the base's.
class TDerivee : public TIntermediaire {
    ORVO_CLASSE(TDerivee, TIntermediaire)
    ORVO_PROPRIETES(TDerivee, ORVO_PROPRIETE(2, Code, QString, true, GetTexte, SetTexte))

    QString GetTexte(qint32 index) const { return FTextes[index]; }
    void SetTexte(qint32 index, const QString& valeur) { FTextes[index] = valeur; }
};

// Never asked for its descriptor.
class TJamaisDecrite : public TObject {
    ORVO_CLASSE(TJamaisDecrite, TObject)
};

// Formats each property as "index:name", so the order of a whole list can be compared in one
// assertion.
QStringList Noms(const QList<TInfoPropriete>& proprietes) {
    QStringList noms;
    for (const TInfoPropriete& p : proprietes) noms << QStringLiteral("%1:%2").arg(p.Index).arg(p.Nom);
    return noms;
}

TEST(Proprietes, UneClasseDecritSesProprietesDansLOrdreDeDeclaration) {
    PTypeInfo info = TypeInfo<TBase*>();
    EXPECT_EQ(info->Kind, tkClass);
    EXPECT_EQ(info->Classe, TBase::ClasseStatique());
    ASSERT_EQ(info->Proprietes.size(), 2);
    const TInfoPropriete& numero = info->Proprietes[0];
    EXPECT_EQ(numero.Index, 0);
    EXPECT_EQ(numero.Nom, "Numero");
    EXPECT_EQ(numero.Type, TypeInfo<qint32>());
    EXPECT_TRUE(numero.Stockee);
    const TInfoPropriete& nom = info->Proprietes[1];
    EXPECT_EQ(nom.Index, 1);
    EXPECT_EQ(nom.Type, TypeInfo<QString>());
    EXPECT_FALSE(nom.Stockee);
}

TEST(Proprietes, LesAccesseursLisentEtEcriventParLObjet) {
    PTypeInfo info = TypeInfo<TDerivee*>();
    // ToutesProprietes lists inherited properties first, so positions 0, 1 and 2 here are Numero,
    // Nom and Code.
    const QList<TInfoPropriete> proprietes = info->ToutesProprietes();
    TDerivee objet;
    const qint32 numero = 7;
    // Ecrire takes the object and a pointer to a value of the property's type; the caller must
    // pass the matching type, here qint32 for Numero.
    proprietes[0].Ecrire(&objet, &numero);
    const QString nom = QStringLiteral("Dupont"), code = QStringLiteral("X1");
    proprietes[1].Ecrire(&objet, &nom);
    proprietes[2].Ecrire(&objet, &code);
    EXPECT_EQ(objet.FNumero, 7);
    EXPECT_EQ(objet.FTextes[1], nom);  // the index picks the slot
    EXPECT_EQ(objet.FTextes[2], code);

    qint32 lu = 0;
    proprietes[0].Lire(&objet, &lu);
    EXPECT_EQ(lu, 7);
    QString texte;
    proprietes[2].Lire(&objet, &texte);
    EXPECT_EQ(texte, code);

    TJamaisDecrite autre;
    // Reading through an object of an unrelated class throws EInvalidCast.
    EXPECT_THROW(proprietes[0].Lire(&autre, &lu), EInvalidCast);
}

TEST(Proprietes, LesProprietesHeriteesViennentDAbordMemeParDesClassesQuiNePublientRien) {
    PTypeInfo info = TypeInfo<TDerivee*>();
    EXPECT_EQ(info->TypeParent, TypeInfo<TIntermediaire*>());
    EXPECT_EQ(info->TypeParent->TypeParent, TypeInfo<TBase*>());
    EXPECT_EQ(TypeInfo<TBase*>()->TypeParent, TypeInfo<TObject*>());
    // TObject ends the parent chain, so its parent is null.
    EXPECT_EQ(TypeInfo<TObject*>()->TypeParent, nullptr);
    EXPECT_EQ(Noms(info->ToutesProprietes()), (QStringList{"0:Numero", "1:Nom", "2:Code"}));
    // TIntermediaire publishes nothing, yet it still reports its parent's two properties.
    EXPECT_EQ(Noms(TypeInfo<TIntermediaire*>()->ToutesProprietes()), (QStringList{"0:Numero", "1:Nom"}));
}

TEST(Proprietes, UneReferenceDeClasseMeneASonDescripteurUneFoisConstruit) {
    // DescripteurClasse finds only descriptors that have already been built; TJamaisDecrite's
    // TypeInfo is never asked for, so none exists, and a null class gives null too.
    EXPECT_EQ(DescripteurClasse(TJamaisDecrite::ClasseStatique()), nullptr);
    EXPECT_EQ(DescripteurClasse(TDerivee::ClasseStatique()), TypeInfo<TDerivee*>());
    // Building a descriptor builds its ancestors', which are linked too.
    EXPECT_EQ(DescripteurClasse(TIntermediaire::ClasseStatique()), TypeInfo<TIntermediaire*>());
    EXPECT_EQ(DescripteurClasse(TObject::ClasseStatique()), TypeInfo<TObject*>());
    EXPECT_EQ(DescripteurClasse(nullptr), nullptr);
}

}  // namespace
