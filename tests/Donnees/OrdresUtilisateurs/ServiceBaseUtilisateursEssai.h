/*
 * Sets up the record tables of a user base and a single-file network base over them, with one net
 * table per record table that converts records to their network form and back through a conversion
 * function. TBasesUtilisateurs builds both bases and adds the four net tables.
 * TServiceBaseUtilisateursEssai owns one such pair and writes it to a stream or reads it back.
 * TServiceEnregistre makes the service reachable through the extension dictionary. Assignments
 * convert numbers to idents through the other tables of the same base, so those tables must hold
 * the matching records.
 */
#pragma once
// A stand-in for the user-base service, as the orders of the user base use
// it: a record-table user base, a single-file network base over it whose
// net tables are named after the user base's tables, and the base written
// to and read from one stream in the sized binary format (partial: without
// users, groups and assignments, read straight into the base; whole:
// merged by idents through a detached copy). The profiles' run-time values
// that the real service appends are left out. Registered under both
// service interfaces while an instance of TServiceEnregistre lives.

#include "Donnees/NetBase/NetBaseMemoireEssai.h"

#include "Donnees/NetFormat/EcritureTablesNetFichier.h"
#include "Donnees/NetUtilisateurs/EnregistrementsNetUtilisateurs.h"
#include "Donnees/OrdresUtilisateurs/GestionNetBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/GestionBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Serialisation/BinaryFormatterWithSize.h"

#include <QtEndian>

#include <memory>

namespace essai_ordres_uti {

// A net table of the user base: record R travels as network record N.
template <class R, class N>
class TNetXiUtilisateursEssai : public TNetXiMonoFichier {
    ORVO_CLASSE(TNetXiUtilisateursEssai, TNetXiMonoFichier)

public:
    using TConversion = void (*)(TBaseXiUtilisateurs& base, const void* depuis, void* vers, bool versReseau);

    // The net table has version 1 and stands on the same record-table base as its network base.
    // The conversion function is kept for both directions.
    TNetXiUtilisateursEssai(TNetBase& base, TXiClientServeur_& table, const QString& nom, TConversion conversion)
        : TNetXiMonoFichier(&base, TypeVersion::Creer({1}, {}), nom, &table, base.BaseXi()),
          FConversion(conversion) {}

protected:
    Ref<ISerialisateurParametre> CreerSerialiseur(const TypeOptionsNetTable& options) override {
        // Records travel with the layout of N, sized by sizeof(N), under the table's name.
        return SerialiseurArticle(Nom(), TypeInfo<N>(), qint32(sizeof(N)), options);
    }
    void ConvertirDepuisReseau(const void* valeur, void* article, Ref<IResultat>&, qint32) override {
        FConversion(BaseUti(), valeur, article, false);
        // Each record converted from the network is marked as synchronised after its fields are
        // set.
        static_cast<R*>(article)->Synchronise = true;
    }
    void ConvertirVersReseau(const void* article, void* valeur, Ref<IResultat>&, quint32, bool) override {
        *static_cast<N*>(valeur) = N{};
        FConversion(BaseUti(), article, valeur, true);
    }

private:
    // The record-table base is taken to be a TBaseXiUtilisateurs. The assignment conversion needs
    // its tables to map numbers to idents.
    TBaseXiUtilisateurs& BaseUti() { return static_cast<TBaseXiUtilisateurs&>(*BaseXi()); }
    TConversion FConversion;
};

inline void ConvertirProfil(TBaseXiUtilisateurs&, const void* depuis, void* vers, bool versReseau) {
    if (versReseau) {
        const auto& p = *static_cast<const TypeProfilServeur*>(depuis);
        auto& n = *static_cast<TypeNetProfilServeur*>(vers);
        n = {p.Ident, p.Nom, p.PortTcpEcoute, p.BaseAssociee, p.PosteHote,
             qFromLittleEndian<qint32>(p.AdresseHote + 4), p.Iconifier, p.DemarrerEnService};
        return;
    }
    const auto& n = *static_cast<const TypeNetProfilServeur*>(depuis);
    auto& p = *static_cast<TypeProfilServeur*>(vers);
    p.Ident = n.Ident;
    p.Nom = n.Nom;
    p.PortTcpEcoute = n.PortTcpEcoute;
    p.BaseAssociee = n.BaseAssociee;
    p.PosteHote = n.PosteHote;
    qToLittleEndian(n.AdresseHote, p.AdresseHote + 4);
    p.Iconifier = n.Iconifier;
    p.DemarrerEnService = n.DemarrerEnService;
}

inline void ConvertirUtilisateur(TBaseXiUtilisateurs&, const void* depuis, void* vers, bool versReseau) {
    if (versReseau) {
        const auto& u = *static_cast<const TypeUtilisateur*>(depuis);
        *static_cast<TypeNetUtilisateur*>(vers) = {
            u.Ident, quint32(u.GenreUtilisateur), u.NomUtilisateur, LoginCrypteEnHexa(u.LoginUtilisateur),
            MotDePasseCrypteEnHexa(u.MotDePasse), u.MDPModifiable, u.AdminPotentiel, u.Email, u.IdentifiantLDAP};
        return;
    }
    const auto& n = *static_cast<const TypeNetUtilisateur*>(depuis);
    auto& u = *static_cast<TypeUtilisateur*>(vers);
    u.Ident = n.Ident;
    // Enumerations travel as 32-bit unsigned values and are cast back on reading.
    u.GenreUtilisateur = TypeGenreUtilisateur(n.GenreUtilisateur);
    u.NomUtilisateur = n.NomUtilisateur;
    u.LoginUtilisateur = HexaEnLoginCrypte(n.LoginUtilisateurHexa);
    u.MotDePasse = HexaEnMotDePasseCrypte(n.MotDePasseHexa);
    u.MDPModifiable = n.MDPModifiable;
    u.AdminPotentiel = n.AdminPotentiel;
    u.Email = n.Email;
    u.IdentifiantLDAP = n.IdentifiantLDAP;
}

inline void ConvertirGroupe(TBaseXiUtilisateurs&, const void* depuis, void* vers, bool versReseau) {
    if (versReseau) {
        const auto& g = *static_cast<const TypeGroupeUtilisateurs*>(depuis);
        *static_cast<TypeNetGroupeUtilisateurs*>(vers) = {g.Ident, g.Nom, quint32(g.Autorisations), g.Droits,
                                                           g.DeconnexionAuto, g.DelaiDeconnexion};
        return;
    }
    const auto& n = *static_cast<const TypeNetGroupeUtilisateurs*>(depuis);
    auto& g = *static_cast<TypeGroupeUtilisateurs*>(vers);
    g.Ident = n.Ident;
    g.Nom = n.Nom;
    g.Autorisations = TypeGenreAutorisation(n.Autorisations);
    g.Droits = n.Droits;
    g.DeconnexionAuto = n.DeconnexionAuto;
    g.DelaiDeconnexion = n.DelaiDeconnexion;
}

inline void ConvertirAffectation(TBaseXiUtilisateurs& base, const void* depuis, void* vers, bool versReseau) {
    if (versReseau) {
        const auto& a = *static_cast<const TypeAffectationUtilisateur*>(depuis);
        *static_cast<TypeNetAffectationUtilisateur*>(vers) = {
            a.Ident, base.Profils().IdentDepuisNumero(a.NumeroProfilServeur),
            base.Utilisateurs().IdentDepuisNumero(a.NumeroUtilisateur),
            base.Groupes().IdentDepuisNumero(a.NumeroGroupeUtilisateurs)};
        return;
    }
    const auto& n = *static_cast<const TypeNetAffectationUtilisateur*>(depuis);
    auto& a = *static_cast<TypeAffectationUtilisateur*>(vers);
    a.Ident = n.Ident;
    a.NumeroProfilServeur = base.Profils().NumeroDepuisIdent(n.IdentProfilServeur);
    a.NumeroUtilisateur = base.Utilisateurs().NumeroDepuisIdent(n.IdentUtilisateur);
    a.NumeroGroupeUtilisateurs = base.Groupes().NumeroDepuisIdent(n.IdentGroupeUtilisateurs);
}

// A record-table user base and its network base (which borrows it).
struct TBasesUtilisateurs {
    // Xi is initialised before Net because members are built in declaration order and Net takes
    // Xi's pointer. copie selects a network base in the copy state, used for whole reads.
    explicit TBasesUtilisateurs(bool copie)
        : Xi(std::make_unique<TBaseXiUtilisateurs>(0, 2)),
          Net(Creer<TNetBaseMonoFichier>(copie, Xi.get(), copie ? EtatNetBase(ENB_Copie) : 0,
                                         essai_netbase::FabriqueMemoire())) {
        // Names the four net tables after the record tables; the partial write refers to three of
        // them by these names.
        Ajouter<TypeProfilServeur, TypeNetProfilServeur>(Xi->Profils(), "ProfilServeur", &ConvertirProfil);
        Ajouter<TypeUtilisateur, TypeNetUtilisateur>(Xi->Utilisateurs(), "Utilisateur", &ConvertirUtilisateur);
        Ajouter<TypeGroupeUtilisateurs, TypeNetGroupeUtilisateurs>(Xi->Groupes(), "GroupeUtilisateurs",
                                                                   &ConvertirGroupe);
        Ajouter<TypeAffectationUtilisateur, TypeNetAffectationUtilisateur>(
            Xi->Affectations(), "AffectationUtilisateur", &ConvertirAffectation);
    }

    std::unique_ptr<TBaseXiUtilisateurs> Xi;
    Possede<TNetBaseMonoFichier> Net;  // freed first

private:
    template <class R, class N>
    void Ajouter(TXiClientServeur_& table, const char* nom,
                 typename TNetXiUtilisateursEssai<R, N>::TConversion conversion) {
        Net->AjouterNetXi(Possede<TNetXiUtilisateursEssai<R, N>>(
            Creer<TNetXiUtilisateursEssai<R, N>>(*Net, table, QString::fromLatin1(nom), conversion)));
    }
};

class TFormatsEssai : public TListeNetFormatterClass {
protected:
    void DeclarerClasses(TNetFormatterClass& ecriture, QList<TNetFormatterClass>& lecture) override {
        // The single test format is used both to write and to read.
        ecriture = &FormatEssai();
        lecture = {&FormatEssai()};
    }
};

class TServiceBaseUtilisateursEssai : public TObjetInterfacable,
                                      public virtual IGestionBaseUtilisateurs,
                                      public virtual IGestionNetBaseUtilisateurs {
    ORVO_CLASSE(TServiceBaseUtilisateursEssai, TObjetInterfacable)

public:
    // The service is built with its bases ready. After LibererBases, BaseUtilisateurs and NetBase
    // return null, while Base and both stream methods require the bases to exist.
    TServiceBaseUtilisateursEssai() : TObjetInterfacable(true) { CreerBases(); }

    void CreerBases() { FBases = std::make_unique<TBasesUtilisateurs>(false); }
    void LibererBases() { FBases.reset(); }
    TBaseXiUtilisateurs& Base() { return *FBases->Xi; }

    // What the last read gave.
    Ref<IResultat> DernierResultat;

    TBaseXiUtilisateurs* BaseUtilisateurs() override { return FBases ? FBases->Xi.get() : nullptr; }
    TNetBase* NetBase() override { return FBases ? FBases->Net.get() : nullptr; }

    void EcrireDansFlux(TStream& flux, bool partiel) override {
        // Writes the in-memory file of the net base before anything goes to the stream.
        essai_netbase::FichierMemoire(*FBases->Net).Ecrire();  // its file, as it stands
        Possede<TBinaryFormatterWithSize> formatter(
            ::Creer<TBinaryFormatterWithSize>(TEncoding::Utf8, TModeErreur::Exception, flux));
        TNetBase& net = *FBases->Net;
        if (partiel) {
            const Ref<IListeNetFormatterClass> formats = CreerRef<TFormatsEssai>();
            // In the partial case the group, user and assignment table names go with the test
            // formats, and writing the net base's files is passed in as a step.
            EcrireTablesNetFichier(net.FichierParametres(), *formats,
                                   {QStringLiteral("GroupeUtilisateurs"), QStringLiteral("Utilisateur"),
                                    QStringLiteral("AffectationUtilisateur")},
                                   *formatter, [&] { net.EcrireFichiers(*formatter); });
        } else {
            net.EcrireFichiers(*formatter);
        }
    }

    void LireDepuisFlux(TStream& flux, bool partiel) override {
        // Reading always starts at the beginning of the stream, whatever position it was left at.
        flux.SetPosition(0);
        Possede<TBinaryFormatterWithSize> formatter(
            ::Creer<TBinaryFormatterWithSize>(TEncoding::Utf8, TModeErreur::Exception, flux));
        // Cleared so that it reports only this read.
        DernierResultat = nullptr;
        if (partiel) {
            FBases->Net->ChargerDepuisFluxAgglomere(*formatter, DernierResultat);
            return;
        }
        // A whole read loads into a local copy pair, which is freed when the read ends, even if it
        // raises. Its records are then merged into the live base.
        TBasesUtilisateurs copie(true);
        copie.Net->ChargerDepuisFluxAgglomere(*formatter, DernierResultat);
        TBaseXiUtilisateurs& base = Base();
        base.MarquerNonSynchronises();
        base.FusionnerDepuis(*copie.Xi);
        base.AppliquerArticlesInitiaux(nullptr, true);
        base.SupprimerNonSynchronises();
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        // Answers both service interfaces, then whatever the base object offers.
        return ChercherParmi<IGestionBaseUtilisateurs, IGestionNetBaseUtilisateurs>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    std::unique_ptr<TBasesUtilisateurs> FBases;
};

// Registers the service for the length of the object; Remplacer puts
// another one in its place (the peer's, while it answers).
class TServiceEnregistre {
public:
    // Registered at construction and removed at destruction. Copying is deleted so that two
    // objects cannot remove the same registration.
    TServiceEnregistre() : Service(CreerRef<TServiceBaseUtilisateursEssai>()) { Enregistrer(Service.get()); }
    ~TServiceEnregistre() { Retirer(); }
    TServiceEnregistre(const TServiceEnregistre&) = delete;
    TServiceEnregistre& operator=(const TServiceEnregistre&) = delete;

    const Ref<TServiceBaseUtilisateursEssai> Service;

    static void Enregistrer(TServiceBaseUtilisateursEssai* service) {
        // Any earlier registration is removed first. The one extension is then added under both
        // interface IDs, while Retirer names only the first.
        Retirer();
        TSingletonDictionnaireExtensions::AjouterExtension(
            {IGestionBaseUtilisateurs::IID, IGestionNetBaseUtilisateurs::IID},
            static_cast<IGestionBaseUtilisateurs*>(service));
    }
    // Removes whatever service is registered under the interface, not only the one this object
    // holds.
    static void Retirer() { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionBaseUtilisateurs::IID); }
};

}  // namespace essai_ordres_uti
