#pragma once
// The network user base: a single-file base whose four net tables carry the
// user base (TBaseXiUtilisateurs). The relay keeps it in memory, fills it
// from the streams the data server sends, and never writes it to a file.
// What the user-base formats see of it is IBaseNetUtilisateurs.

#include "Donnees/NetBase/NetBaseMonoFichier.h"
#include "Donnees/NetFichiers/NetFichierParametres.h"
#include "Donnees/NetUtilisateurs/BaseNetUtilisateurs.h"
#include "Donnees/NetUtilisateurs/NetXiBaseUtilisateurs.h"

// The parameters file of the user base: no parameters, its own extension.
class TNetFichierParametresUtilisateurs : public TNetFichierParametres {
    ORVO_CLASSE(TNetFichierParametresUtilisateurs, TNetFichierParametres)

public:
    explicit TNetFichierParametresUtilisateurs(IBaseNetFichier& base)
        : TNetFichierParametres(base, QStringLiteral(".profils")) {}
};

class TNetBaseUtilisateurs : public TNetBaseMonoFichier, public virtual IBaseNetUtilisateurs {
    ORVO_CLASSE(TNetBaseUtilisateurs, TNetBaseMonoFichier)

public:
    // Owned by its creator, as the record-table base it borrows. `chemin`:
    // the file, empty for a base in memory. `proprietaire` (borrowed, may be
    // null) hears the base opened and closed.
    TNetBaseUtilisateurs(bool copie, TBaseXiUtilisateurs& base, TypeEnsembleEtatsNetBase etat = 0,
                         const QString& chemin = QString(), Ref<IPersonnalisationNetBase> personnalisation = nullptr,
                         TMulticastEventsManager* proprietaire = nullptr);

    // The version 3.0.0.`dernierNumero` of that application, set as the
    // base's version: the net tables are made when its first three numbers
    // change.
    void DefinirVersion(const QString& application, qint32 dernierNumero);
    // The managers of each table's initial articles (null: none), registered
    // with the record-table base now and whenever the net tables are made.
    void DefinirGestionnairesArticlesInitiaux(Ref<IGestionnaireArticlesInitiaux> profils,
                                              Ref<IGestionnaireArticlesInitiaux> utilisateurs,
                                              Ref<IGestionnaireArticlesInitiaux> groupes,
                                              Ref<IGestionnaireArticlesInitiaux> affectations);

    // The run-time state of the server profiles, after the base in the same
    // stream. Reading raises Exception "décalage" on a bad marker; a count
    // that differs from the local one is told in `resultat` and every
    // profile named is still taken by its ident.
    void EcrireDonneesAnnexes(IFormatter& formatter);
    void LireDonneesAnnexes(IFormatter& formatter, Ref<IResultat>& resultat);

    // Where the user-base service tells the errors chained by a read: each
    // goes to the journal service, when there is one, under "Base".
    static void JournaliserErreursLecture(const Ref<IResultat>& resultat);

    // Read by the user-base service when it opens a file.
    bool OuverturePartagee = false;

    const TypeVersion& Version() const { return FVersion; }
    // Null while the base has no version. Looked up among the base's net
    // tables, which go whenever the version changes.
    TNetProfilServeur* NetProfils() { return NetTableDe<TNetProfilServeur>(); }
    TNetUtilisateur* NetUtilisateurs() { return NetTableDe<TNetUtilisateur>(); }
    TNetGroupeUtilisateurs* NetGroupes() { return NetTableDe<TNetGroupeUtilisateurs>(); }
    TNetAffectationUtilisateur* NetAffectations() { return NetTableDe<TNetAffectationUtilisateur>(); }

    // The base's own version: the one it was given is the one it reads.
    TypeVersion VersionCourante() override { return FVersion; }
    // The four net tables, then the initial-article managers registered.
    void CreerNetDonnees() override;
    // A file that the network base would turn down with its generic error
    // (missing, locked, unreadable) is accepted: the user base then starts
    // empty. A later version is still refused.
    qint32 AccepterVersionFichier(qint32 statut, const TypeVersion& version, Ref<IResultat>& resultat) override;
    // The user base is not one of the recently opened bases.
    void MemoriserFichier() override {}
    // Logins and passwords: its files are its owner's alone.
    bool FichiersPrives() override { return true; }
    // IBaseNetUtilisateurs
    TBaseXiUtilisateurs& BaseUtilisateurs() override { return *FBaseUtilisateurs; }
    IConvertisseurEnregistrementsUtilisateurs* ConvertisseurEnregistrements() override { return nullptr; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    void SetBaseXi(TBaseXi* baseXi) override;

private:
    void EnregistrerGestionnaires();
    template <class TNet>
    TNet* NetTableDe() {
        for (qint32 i = 0; i < NombreNetTables(); ++i)
            if (auto* table = dynamic_cast<TNet*>(&NetTable(i))) return table;
        return nullptr;
    }

    TBaseXiUtilisateurs* FBaseUtilisateurs;  // borrowed
    TypeVersion FVersion;
    Ref<IGestionnaireArticlesInitiaux> FGestionnaires[4];  // profiles, users, groups, assignments
};

// Each net table made in the base's file under its datum name, through the
// table's constructor.
template <class TNet, class TTable>
struct TInstanciateurNetXiUtilisateurs {
    static TNet* Instancier(TNetBaseUtilisateurs& base) {
        return static_cast<TNet*>(base.CreerNetXiMonoFichier(&TNetBase::FabriqueNetXi<TNet>, typeid(TTable),
                                                             TypeVersion(), TNet::NomDonnee()));
    }
};
using TInstanciateurProfilServeur = TInstanciateurNetXiUtilisateurs<TNetProfilServeur, TXiProfilServeur>;
using TInstanciateurUtilisateur = TInstanciateurNetXiUtilisateurs<TNetUtilisateur, TXiUtilisateur>;
using TInstanciateurGroupeUtilisateurs = TInstanciateurNetXiUtilisateurs<TNetGroupeUtilisateurs, TXiGroupeUtilisateurs>;
using TInstanciateurAffectationUtilisateur =
    TInstanciateurNetXiUtilisateurs<TNetAffectationUtilisateur, TXiAffectationUtilisateur>;

// The remote server-profile service called through that proxy list; null
// when the list does not offer it.
Ref<IServiceDistantProfilsServeurs> GetProxyServiceProfilsServeurs(const TListeProxiesServicesInvocables& proxies);
