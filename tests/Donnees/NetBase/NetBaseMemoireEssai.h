/*
 * Builds in-memory fixtures for network-base tests. TBaseXiEssai makes two record tables of
 * TypeFicheBase, each indexed on Nom. BaseMemoire wraps them in a single-file network base with
 * one TNetXiEssai per table and a TNetDonneeEssai named "Journal". A TNetXiEssai converts each
 * record to and from TypeNetFicheBase, whose name is a short string. Every file the base asks for
 * is a TFichierMemoire made by FabriqueMemoire and holds its bytes in Contenu: Ecrire lays down
 * the header and the data, EcrireCommandes appends commands after them, and Lire reads both back
 * and replays each command on the spot. The public failure switches let a test force errors, and
 * Operations keeps their order.
 */
#pragma once
// A network base in memory for the tests: a record-table base of two tables,
// their network tables, a datum that notes the commands it applies, and a
// file over a memory stream that reads and writes itself in the test format
// and can be made to fail when commands are appended.

#include "Donnees/XiClientServeur/XiClientServeurType.h"
#include "Donnees/NetBase/NetBaseMonoFichier.h"
#include "Donnees/NetFormat/NetBaseEssai.h"

#include "Donnees/Ordres/ComportementsCS.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Types/ChainesCourtes.h"

#include <gtest/gtest.h>

namespace essai_netbase {

// The record a record table holds; Ident ties it to its network record and is copied unchanged
// both ways by TNetXiEssai.
struct TypeFicheBase {
    quint32 Ident = 0;
    QString Nom;
};
ORVO_RECORD(TypeFicheBase, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom))

struct TypeNetFicheBase {
    // The network form of TypeFicheBase; its sizeof, padding included, is the value size
    // CreerSerialiseur declares.
    quint32 Ident = 0;
    // Filled from TypeFicheBase::Nom through the TypeChaineCourte32 constructor and read back with
    // TexteBorne.
    TypeChaineCourte32 Nom;
};
ORVO_RECORD(TypeNetFicheBase, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom))

class TXiPersonnes : public TXiClientServeur<TypeFicheBase> {
    ORVO_CLASSE(TXiPersonnes, TXiClientServeur<TypeFicheBase>)

public:
    // Built in the constructor, so the Nom index exists before any record is added.
    TXiPersonnes() { CreerIndex(true, {QStringLiteral("Nom")}); }
};

class TXiSalles : public TXiClientServeur<TypeFicheBase> {
    ORVO_CLASSE(TXiSalles, TXiClientServeur<TypeFicheBase>)

public:
    TXiSalles() { CreerIndex(true, {QStringLiteral("Nom")}); }
};

class TBaseXiEssai : public TBaseXi {
    ORVO_CLASSE(TBaseXiEssai, TBaseXi)

public:
    // Called here, where the object is already a TBaseXiEssai, so a virtual call to CreerTables
    // from Construire reaches the override below.
    TBaseXiEssai() { Construire(); }
    // Borrowed pointers set by CreerTables; the tables themselves are owned by the base through
    // AjouterTable.
    TXiPersonnes* Personnes = nullptr;
    TXiSalles* Salles = nullptr;

protected:
    void CreerTables() override {
        // Personnes is added before Salles.
        Personnes = AjouterTable(Possede<TXiPersonnes>(new TXiPersonnes));
        Salles = AjouterTable(Possede<TXiSalles>(new TXiSalles));
    }
};

// Named after its record table's class.
class TNetXiEssai : public TNetXiMonoFichier {
    ORVO_CLASSE(TNetXiEssai, TNetXiMonoFichier)

public:
    // Takes the record table's class name as its own, so a serialisation context finds the network
    // table for Personnes under "TXiPersonnes", and the record-table base comes from the network
    // base.
    TNetXiEssai(TNetBase& base, TXiClientServeur_& table)
        : TNetXiMonoFichier(&base, TypeVersion::Creer({1}, {}), table.ClassName(), &table, base.BaseXi()) {}

protected:
    Ref<ISerialisateurParametre> CreerSerialiseur(const TypeOptionsNetTable& options) override {
        // The size passed is the struct's, padding included, so a written command carries that
        // size and not the count of bytes the value takes.
        return SerialiseurArticle(ClassName(), TypeInfo<TypeNetFicheBase>(), qint32(sizeof(TypeNetFicheBase)),
                                  options);
    }
    // Copies the ident and the bounded text of the name; it never sets the result, so a conversion
    // from the network form never reports an error.
    void ConvertirDepuisReseau(const void* valeur, void* article, Ref<IResultat>&, qint32) override {
        const auto& fiche = *static_cast<const TypeNetFicheBase*>(valeur);
        static_cast<TypeFicheBase*>(article)->Ident = fiche.Ident;
        static_cast<TypeFicheBase*>(article)->Nom = fiche.Nom.TexteBorne();
    }
    // Builds the short string from the full name; like the reverse conversion, it never fills the
    // result.
    void ConvertirVersReseau(const void* article, void* valeur, Ref<IResultat>&, quint32, bool) override {
        const auto& fiche = *static_cast<const TypeFicheBase*>(article);
        static_cast<TypeNetFicheBase*>(valeur)->Ident = fiche.Ident;
        static_cast<TypeNetFicheBase*>(valeur)->Nom = TypeChaineCourte32(fiche.Nom);
    }
};

// A stand-in for a base file, over a memory stream, in the test format; its
// parameters are one Int32. What it appends is also noted in Journal. The
// operations the base does not use do nothing.
class TFichierMemoire : public TObjetInterfacable, public virtual INetFichier, public virtual INetFichierParametres {
    ORVO_CLASSE(TFichierMemoire, TObjetInterfacable)

public:
    TFichierMemoire(TNetBase& base, const QString& nom) : TObjetInterfacable(false), FBase(base), FNom(nom) {}

    // The whole file. Ecrire replaces it, EcrireCommandes appends to it, and Lire reads it unless
    // SetFluxLecture supplied a stream.
    QByteArray Contenu;
    // The single Int32 that LireParametres and EcrireParametres exchange.
    qint32 Parametre = 0;
    // Gets one entry per appended command: the Valeur of a TCommandeEssaiValeur, or -1 for any
    // other kind.
    QList<qint32> Journal;
    // Each failing append lowers it by one; with 2, the next two appends throw and the third
    // writes.
    qint32 EchecsEcriture = 0;      // appends that fail with a full disk
    // Stays set: every append then returns an error without writing and adds nothing to
    // Operations.
    bool EchecCommande = false;     // an append that fails on its command
    bool EchecOuverture = false;    // an opening that fails
    QStringList Operations;         // "ajout", "echec", "fermer", "ouvrir" in turn

    // Header and data, whole (the physical writing of the real files).
    void Ecrire() {
        // A fresh formatter, so Contenu is rebuilt from scratch and any appended commands are
        // dropped; it is set before the net formatter is made on this file, which exposes it
        // through GetFormatterFichierReseau.
        FFormatter = NouveauFormatter();
        Possede<TNetFormatter> net = FormatEssai().CreerSurFichier(*this);
        Ref<IResultat> resultat;
        net->EcrireEnteteFichier(resultat);
        // Data are written in the order AjouterDonnee registered them.
        for (TCustomNetDonnee* donnee : std::as_const(FDonnees)) net->EcrireNetDonnee(donnee, resultat);
        Contenu = ::Contenu(*FFormatter);
    }

    QString GetExtension() override { return QStringLiteral(".essai"); }
    QString GetChemin() override { return FNom; }
    IFormatter* GetFormatterFichierReseau() override { return FFormatter.get(); }
    IBaseNetFichier* GetBase() override { return &FBase; }
    void AjouterDonnee(TCustomNetDonnee* donnee) override { FDonnees << donnee; }

    void Lire(IObservateurLibelle*, IProgressionNet*, Ref<IResultat>& resultat,
              QList<TCustomNetDonnee*>* donneesLues) override {
        // Reads from the borrowed stream if one was set, otherwise over Contenu.
        FFormatter = FFluxLecture ? Possede<TBinaryFormatter>(::Creer<TBinaryFormatter>(
                                        TEncoding::Utf8, TModeErreur::Exception, *FFluxLecture))
                                  : NouveauFormatter(Contenu);
        Possede<TNetFormatter> net = FormatEssai().CreerSurFichier(*this);
        const Ref<TContexteSerialisation> contexte = CreerRef<TContexteSerialisation>();
        // Maps each datum's name to the datum, so a command that names one ("TXiPersonnes",
        // "Journal") resolves to it while it is read.
        for (TCustomNetDonnee* donnee : std::as_const(FDonnees)) contexte->SetObjet(donnee->Nom(), donnee);
        net->SetContexte(contexte.get());
        Ref<IErreur> racine;
        Ref<IResultat> partiel;
        // Hands the step's result to racine under the file's name and clears partiel, so each step
        // starts empty and no result is chained twice.
        const auto chainer = [&] { ChainerErreurTexte(std::exchange(partiel, nullptr), racine, FNom); };
        net->LireEnteteFichier(partiel);
        chainer();
        // Data come first, then commands, matching the order Ecrire and EcrireCommandes lay them
        // down.
        while (net->DonneeSuivante()) {
            TCustomNetDonnee* donnee = nullptr;
            net->LireNetDonnee(donnee, partiel);
            chainer();
            if (donnee && donneesLues) donneesLues->append(donnee);
        }
        // Each command is executed locally as soon as it is read, so the base reflects the journal
        // up to that point and each execution result is chained.
        while (net->CommandeSuivante()) {
            Possede<TCommandeModification> commande;
            try {
                net->LireCommande(commande, partiel);
            } catch (const EExceptionNet&) {
                throw;
            } catch (const Exception& e) {
                // A command that cannot be read is told; the journal ends there.
                partiel = CreerRef<TErreur>(e.Message());
                chainer();
                break;
            }
            chainer();
            // A read that yields no command is skipped, not executed.
            if (commande) partiel = commande->Executer(TComportementLocal::Instance(), 0);
            chainer();
        }
        // The caller gets only what was chained along the way.
        resultat = racine;
    }
    void EcrireDansFormatter(IBinaryFormatter& formatter) override {
        // Copies Contenu into a memory stream written as one block, which is this file's share of
        // the base's aggregate stream.
        TMemoryStream flux;
        flux.Write(Contenu.constData(), Contenu.size());
        formatter.EcrireFlux(flux);
    }
    void EcrireCommandes(const QList<TCommandeModification*>& commandes, Ref<IResultat>& resultat) override {
        // Cleared first, so an earlier error is never reported again.
        resultat = nullptr;
        // Checked before EchecCommande: a counted failure throws even when EchecCommande is also
        // set.
        if (EchecsEcriture > 0) {
            --EchecsEcriture;
            Operations << QStringLiteral("echec");
            throw EExceptionEcritureFichier(CreerRef<TErreur>(QStringLiteral("disque plein")));
        }
        if (EchecCommande) {
            resultat = CreerRef<TErreur>(QStringLiteral("commande"));
            return;
        }
        // Reopened over the current bytes and moved to the end, so the commands follow the header,
        // the data and earlier commands; Contenu is replaced only after the whole batch.
        FFormatter = NouveauFormatter(Contenu);
        FFormatter->GetStream()->Seek(0, soEnd);
        Possede<TNetFormatter> net = FormatEssai().CreerSurFichier(*this);
        for (TCommandeModification* commande : commandes) {
            Ref<IResultat> partiel;
            // Each command's own result is not inspected.
            net->AjouterCommande(*commande, partiel);
            auto* valeur = dynamic_cast<essai_commandes::TCommandeEssaiValeur*>(commande);
            Journal << (valeur ? valeur->Valeur : -1);
        }
        Contenu = ::Contenu(*FFormatter);
        Operations << QStringLiteral("ajout");
    }
    void Vider() override {}
    void SetFluxLecture(TStream* flux) override { FFluxLecture = flux; }
    void SetExtension(const QString&) override {}
    void SetChemin(const QString&, bool, Ref<IResultat>&) override {}
    bool Existe() override { return true; }
    bool Supprimer() override { return false; }
    qint32 NombreDonnees() override { return qint32(FDonnees.size()); }
    TCustomNetDonnee* Donnee(qint32 position) override { return FDonnees.value(position, nullptr); }
    void Copier(const QString&, qint32, Ref<IResultat>&, bool) override {}
    bool ParcourirFlux(const std::function<void(const QString&, TStream&)>&) override { return false; }
    void Creer(TypeModeOuvertureFichier, Ref<IResultat>&) override {}
    void Ouvrir(TypeModeOuvertureFichier, bool, Ref<IResultat>& resultat) override {
        Operations << QStringLiteral("ouvrir");
        resultat = EchecOuverture ? CreerRef<TErreur>(QStringLiteral("introuvable")) : nullptr;
    }
    void Fermer() override { Operations << QStringLiteral("fermer"); }
    // Reports four bytes more than Contenu holds.
    qint64 Taille() override { return Contenu.size() + qint64(sizeof(qint32)); }
    bool IndicateurFormat() override { return false; }
    // Ignores its arguments and rewrites Contenu through the Ecrire above.
    void Ecrire(IBinaryFormatter*, IProgressionNet*, Ref<IResultat>&) override { Ecrire(); }
    void LireParametres(IFormatter* formatter, Ref<IResultat>&) override { formatter->ReadLongInt(Parametre); }
    void EcrireParametres(IFormatter* formatter, Ref<IResultat>&) override { formatter->WriteLongInt(Parametre); }

protected:
    // Answers for INetFichier and INetFichierParametres, then defers to the base class for
    // anything else.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<INetFichier, INetFichierParametres>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    // The base that made this file; it must outlive the file.
    TNetBase& FBase;
    QString FNom;
    QList<TCustomNetDonnee*> FDonnees;  // borrowed from the base
    // The formatter from the last Ecrire, Lire or EcrireCommandes.
    Possede<TBinaryFormatter> FFormatter;
    TStream* FFluxLecture = nullptr;  // borrowed
};

// The base's files, made by the base.
inline TNetBase::TFabriqueFichier FabriqueMemoire() {
    return [](TNetBase& base, const QString& nom) -> Possede<TObjetInterfacable> {
        // An empty name becomes "Parametres"; each call makes a new file owned by the caller.
        return Possede<TObjetInterfacable>(Creer<TFichierMemoire>(base, nom.isEmpty() ? QStringLiteral("Parametres") : nom));
    };
}

inline TFichierMemoire& FichierMemoire(TNetBase& base, qint32 i = 0) {
    // A reference dynamic_cast, so it throws std::bad_cast if file i is not a TFichierMemoire.
    return dynamic_cast<TFichierMemoire&>(base.Fichier(i));
}

// A single-file base over its record-table base: both tables and the datum
// "Journal" in the parameters file.
struct BaseMemoire {
    // With copie true, the base starts in the ENB_Copie state.
    explicit BaseMemoire(bool copie = false, Ref<IPersonnalisationNetBase> personnalisation = nullptr,
                         TNetBase::TFabriqueFichier fabrique = FabriqueMemoire(),
                         TMulticastEventsManager* proprietaire = nullptr)
        : Net(Creer<TNetBaseMonoFichier>(copie, &Xi, copie ? EtatNetBase(ENB_Copie) : 0, std::move(fabrique),
                                        std::move(personnalisation), proprietaire)) {
        // Personnes goes first; the tests reach its network table as NetTable(0) and Salles as
        // NetTable(1).
        Net->AjouterNetXi(Possede<TNetXiEssai>(Creer<TNetXiEssai>(*Net, *Xi.Personnes)));
        Net->AjouterNetXi(Possede<TNetXiEssai>(Creer<TNetXiEssai>(*Net, *Xi.Salles)));
        // Added with an empty file name; the returned datum is kept as a borrowed pointer.
        Journal = static_cast<TNetDonneeEssai*>(
            Net->AjouterFichier(QString(), Possede<TCustomNetDonnee>(new TNetDonneeEssai(QStringLiteral("Journal")))));
    }

    // Declared before Net, so Xi is built first and destroyed last, after the network base that
    // refers to it.
    TBaseXiEssai Xi;
    Possede<TNetBaseMonoFichier> Net;
    TNetDonneeEssai* Journal = nullptr;  // borrowed from the base

    TFichierMemoire& Fichier() { return FichierMemoire(*Net); }

    static QStringList Noms(TXiClientServeur_& table) {
        QStringList noms;
        // Names come in ListeNumeros order, not sorted.
        for (quint32 numero : table.ListeNumeros()) noms << static_cast<const TypeFicheBase*>(table.DonneesNumero(numero))->Nom;
        return noms;
    }
    QStringList Personnes() { return Noms(*Xi.Personnes); }
    QStringList Salles() { return Noms(*Xi.Salles); }
    void Ajouter(TXiClientServeur_& table, const QString& nom) {
        TypeFicheBase fiche{0, nom};
        // A fatal assertion in a void helper returns only from Ajouter; the calling test keeps
        // running with the failure recorded.
        ASSERT_NE(table.GetPersistance()->Creer(&fiche), 0u);  // given its ident, as a client change
    }
};

// Notes what the base tells its instantiator.
class TPersonnalisationEssai : public TObjetInterfacable, public virtual IPersonnalisationNetBase {
    ORVO_CLASSE(TPersonnalisationEssai, TObjetInterfacable)

public:
    TPersonnalisationEssai() : TObjetInterfacable(true) {}
    // Gets one word per callback, in call order.
    QStringList Appels;
    void SurReinitialisation(TNetBase&) override { Appels << QStringLiteral("reinitialisation"); }
    void SurOuvertureBase(TNetBase&) override { Appels << QStringLiteral("ouverture"); }
    void SurFermetureBase(TNetBase&) override { Appels << QStringLiteral("fermetureBase"); }
    void SurFermeture(TNetBase&) override { Appels << QStringLiteral("fermeture"); }
    // Returns no formatter list and accepts every base.
    Ref<IListeNetFormatterClass> ListeFormatters() override { return nullptr; }
    bool AccepteBase() override { return true; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IPersonnalisationNetBase>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The whole base as one stream, its file written first.
inline QByteArray FluxEntier(BaseMemoire& source) {
    source.Fichier().Ecrire();
    Possede<TBinaryFormatter> formatter = NouveauFormatter();
    source.Net->EcrireFichiers(*formatter);
    return Contenu(*formatter);
}

}  // namespace essai_netbase
