#pragma once
// The net tables of the user base: each converts the records of one table of
// TBaseXiUtilisateurs to and from its network record (TypeNet...). Besides
// the tables the base writes annexed data: the marker 0x01020304 and the
// table's article count, then, for the server profiles, the run-time state
// of each profile (which its network record does not carry).
//
// Annexed data of a profile: Ident (Cardinal), Charge (Boolean), EnService
// (Boolean), HeureActivation (DateTime), 14 bytes in a plain formatter. The
// place left for further values between EnService and HeureActivation holds
// none, as the place between AdresseHote and Iconifier in the network record
// holds none: the relay neither uses nor sends any.

#include "Donnees/NetBase/NetXiTrans.h"
#include "Donnees/NetUtilisateurs/EnregistrementsNetUtilisateurs.h"
#include "Donnees/Utilisateurs/BaseXiUtilisateurs.h"

ORVO_CHAINE_RESSOURCE(NetXiBaseUtilisateurs, Decalage, u"décalage")
ORVO_CHAINE_RESSOURCE(NetXiBaseUtilisateurs, DecalageNombre, u"décalage entre nombre d'articles")
ORVO_CHAINE_RESSOURCE(NetXiBaseUtilisateurs, ConversionDeserialisation_S, u"Erreur conversion déserialisation %s")
ORVO_CHAINE_RESSOURCE(NetXiBaseUtilisateurs, ConversionSerialisation_S, u"Erreur conversion sérialisation %s")
ORVO_CHAINE_RESSOURCE(NetXiBaseUtilisateurs, TableObsolete, u"Table obsolète et supprimée")
ORVO_CHAINE_RESSOURCE(NetXiBaseUtilisateurs, IdentInexistant_SD, u"%s - IDENT = %d")
ORVO_CHAINE_RESSOURCE(NetXiBaseUtilisateurs, NumeroInexistant_SD, u"%s - Numero = %d")
ORVO_CHAINE_RESSOURCE(NetXiBaseUtilisateurs, ArticleInexistant_S, u"Article inexistant %s")
ORVO_CHAINE_RESSOURCE(NetXiBaseUtilisateurs, HorsEtendue_SD, u"Valeur hors étendue : %s = %d")

class TNetXiBaseUtilisateurs : public TNetXiMonoFichier {
    ORVO_CLASSE(TNetXiBaseUtilisateurs, TNetXiMonoFichier)

public:
    static constexpr qint32 kMarqueurAnnexes = 0x01020304;

    TNetXiBaseUtilisateurs(TObject* base, const TypeVersion& version, const QString& nom, TXiClientServeur_* table,
                           TBaseXi* baseXi);

    // Null when the record-table base is not a user base.
    TBaseXiUtilisateurs* BaseUtilisateurs() const { return FBaseUtilisateurs; }

    void EcrireDonneesAnnexes(IFormatter& formatter);
    // A marker other than 0x01020304 raises Exception "décalage". A count
    // other than the table's is told in `resultat` ("décalage entre nombre
    // d'articles") and the values are still taken, each by its ident; the
    // count is bounded by what the stream holds.
    void LireDonneesAnnexes(IFormatter& formatter, Ref<IResultat>& resultat);

protected:
    // The values of each article after the count; the tables but the
    // profiles' have none.
    virtual void EcrireAnnexesArticles(IFormatter& formatter) { Q_UNUSED(formatter); }
    virtual void LireAnnexesArticles(IFormatter& formatter, qint32 nombre) {
        Q_UNUSED(formatter);
        Q_UNUSED(nombre);
    }
    // The bytes of one article's values, for the bound of the count.
    virtual qint32 TailleAnnexesArticle() const { return 1; }

private:
    TBaseXiUtilisateurs* FBaseUtilisateurs;  // borrowed
};

// Binds a record type to its network record: the conversions are typed.
template <class TRecord, class TNet>
class TNetXiBaseUtilisateursType : public TNetXiBaseUtilisateurs {
    ORVO_CLASSE(TNetXiBaseUtilisateursType, TNetXiBaseUtilisateurs)

public:
    using TNetXiBaseUtilisateurs::TNetXiBaseUtilisateurs;

protected:
    Ref<ISerialisateurParametre> CreerSerialiseur(const TypeOptionsNetTable& options) override {
        return SerialiseurArticle(ClassName(), TypeInfo<TNet>(), qint32(sizeof(TNet)), options);
    }
    void ConvertirDepuisReseau(const void* valeurReseau, void* article, Ref<IResultat>& resultat,
                               qint32 mode) override {
        Q_UNUSED(mode);
        DepuisReseau(*static_cast<const TNet*>(valeurReseau), *static_cast<TRecord*>(article), resultat);
    }
    void ConvertirVersReseau(const void* article, void* valeurReseau, Ref<IResultat>& resultat, quint32 numero,
                             bool drapeau) override {
        Q_UNUSED(numero);
        Q_UNUSED(drapeau);
        TNet& reseau = *static_cast<TNet*>(valeurReseau);
        reseau = TNet();
        VersReseau(*static_cast<const TRecord*>(article), reseau, resultat);
    }
    // A result given refuses the article.
    virtual void DepuisReseau(const TNet& reseau, TRecord& article, Ref<IResultat>& resultat) = 0;
    virtual void VersReseau(const TRecord& article, TNet& reseau, Ref<IResultat>& resultat) = 0;
};

class TNetProfilServeur : public TNetXiBaseUtilisateursType<TypeProfilServeur, TypeNetProfilServeur> {
    ORVO_CLASSE(TNetProfilServeur, TNetXiBaseUtilisateursType)

public:
    using TNetXiBaseUtilisateursType::TNetXiBaseUtilisateursType;
    static QString NomDonnee();

protected:
    void DepuisReseau(const TypeNetProfilServeur& reseau, TypeProfilServeur& article, Ref<IResultat>& resultat) override;
    void VersReseau(const TypeProfilServeur& article, TypeNetProfilServeur& reseau, Ref<IResultat>& resultat) override;
    void EcrireAnnexesArticles(IFormatter& formatter) override;
    void LireAnnexesArticles(IFormatter& formatter, qint32 nombre) override;
    qint32 TailleAnnexesArticle() const override { return 4 + 1 + 1 + 8; }
};

class TNetUtilisateur : public TNetXiBaseUtilisateursType<TypeUtilisateur, TypeNetUtilisateur> {
    ORVO_CLASSE(TNetUtilisateur, TNetXiBaseUtilisateursType)

public:
    using TNetXiBaseUtilisateursType::TNetXiBaseUtilisateursType;
    static QString NomDonnee();

protected:
    // A kind out of its range, or a login or password that is not their
    // hexadecimal text, refuses the article.
    void DepuisReseau(const TypeNetUtilisateur& reseau, TypeUtilisateur& article, Ref<IResultat>& resultat) override;
    void VersReseau(const TypeUtilisateur& article, TypeNetUtilisateur& reseau, Ref<IResultat>& resultat) override;
};

class TNetGroupeUtilisateurs : public TNetXiBaseUtilisateursType<TypeGroupeUtilisateurs, TypeNetGroupeUtilisateurs> {
    ORVO_CLASSE(TNetGroupeUtilisateurs, TNetXiBaseUtilisateursType)

public:
    using TNetXiBaseUtilisateursType::TNetXiBaseUtilisateursType;
    static QString NomDonnee();

protected:
    // Authorisations out of their range refuse the article.
    void DepuisReseau(const TypeNetGroupeUtilisateurs& reseau, TypeGroupeUtilisateurs& article,
                      Ref<IResultat>& resultat) override;
    void VersReseau(const TypeGroupeUtilisateurs& article, TypeNetGroupeUtilisateurs& reseau,
                    Ref<IResultat>& resultat) override;
};

// References travel as idents. A zero or unknown one becomes 0 and the
// result tells it (each reference is still translated); the assignments'
// record table refusing a missing reference, such an article is not read.
class TNetAffectationUtilisateur
    : public TNetXiBaseUtilisateursType<TypeAffectationUtilisateur, TypeNetAffectationUtilisateur> {
    ORVO_CLASSE(TNetAffectationUtilisateur, TNetXiBaseUtilisateursType)

public:
    using TNetXiBaseUtilisateursType::TNetXiBaseUtilisateursType;
    static QString NomDonnee();

protected:
    void DepuisReseau(const TypeNetAffectationUtilisateur& reseau, TypeAffectationUtilisateur& article,
                      Ref<IResultat>& resultat) override;
    void VersReseau(const TypeAffectationUtilisateur& article, TypeNetAffectationUtilisateur& reseau,
                    Ref<IResultat>& resultat) override;

private:
    // Under the root of `format` (the class name of the assignments' record
    // table), the error of one reference: `detail` filled with the text
    // "Article inexistant" of the referenced table and the value.
    void AjouterErreur(Ref<IResultat>& resultat, const TChaineRessource& format, const TChaineRessource& detail,
                       TXiClientServeur_& reference, quint32 valeur) const;
};
