#pragma once
// A user-base stream read from (and written to) memory, without the network
// base: the stream's own base and file. Its four table sections hold network
// records (TSectionTableUtilisateurs); the old format's records go to its
// record tables. This is how a stream from outside is checked whole, and how
// the formats are driven where no network base is at hand.

#include "Donnees/NetFormat/ListeNetFormatterClass.h"
#include "Donnees/NetUtilisateurs/BaseNetUtilisateurs.h"
#include "Donnees/NetUtilisateurs/SectionTableUtilisateurs.h"

#include "Objets/Noyau/ObjetInterfacable.h"

class TFluxBaseUtilisateurs : public TObjetInterfacable,
                              public virtual IBaseNetFichier,
                              public virtual IBaseNetUtilisateurs,
                              public virtual INetFichier,
                              public virtual INetFichierParametres {
    ORVO_CLASSE(TFluxBaseUtilisateurs, TObjetInterfacable)

public:
    // `versionCourante`: the base's version, whose application name a
    // current-format stream must carry.
    explicit TFluxBaseUtilisateurs(const TypeVersion& versionCourante, const QString& identifiant = QString());
    ~TFluxBaseUtilisateurs() override;

    // Reads the stream in the format the user-base registry chooses; the
    // commands are stepped over. Raises the formats' errors (Exception);
    // the results of the sections are added to `resultats`.
    void Lire(const QByteArray& octets, QList<Ref<IResultat>>* resultats = nullptr);
    // The stream in the writing format of the registry.
    QByteArray Ecrire();

    TBaseXiUtilisateurs& Tables() { return FTables; }
    TSectionTableUtilisateurs<TypeNetProfilServeur>& Profils() { return *FProfils; }
    TSectionTableUtilisateurs<TypeNetUtilisateur>& Utilisateurs() { return *FUtilisateurs; }
    TSectionTableUtilisateurs<TypeNetGroupeUtilisateurs>& Groupes() { return *FGroupes; }
    TSectionTableUtilisateurs<TypeNetAffectationUtilisateur>& Affectations() { return *FAffectations; }
    // The version the last stream read recorded.
    const TypeVersion& VersionLue() const { return FVersionLue; }

    // IBaseNetFichier
    TypeVersion VersionFichier() override { return FVersionLue; }
    TypeVersion VersionBase() override { return FVersionLue; }
    TypeVersion VersionCourante() override { return FVersionCourante; }
    TypeEnsembleEtatsNetBase Etat() override { return EtatNetBase(ENB_LectureFluxAgglomere); }
    bool Copie() override { return false; }
    qint32 NombreNetDonnees() override { return 4; }
    QString GetIdentifiant() override { return FIdentifiant; }
    void SetIdentifiant(const QString& identifiant) override { FIdentifiant = identifiant; }
    void SurVersionFichierLue(const TypeVersion& version) override { FVersionLue = version; }
    TCustomNetDonnee* GetNetDonnee(const QString& nom) override;
    // A stream read or written whole has no context of names, no opening
    // and one file, itself.
    Ref<IContexteSerialisation> ContexteSerialisation() override { return nullptr; }
    TypeModeOuvertureFichier ModeOuverture() override { return GOF_LectureSeule; }
    qint32 NombreFichiers() override { return 1; }
    qint32 NombreNetTables() override { return 4; }
    void SetIndicateurFormat(quint8) override {}
    void SetTranslateurNom(INetTranslateurNomNetDonnee*) override {}
    void OublierFichier(INetFichier*) override {}
    // IBaseNetUtilisateurs
    TBaseXiUtilisateurs& BaseUtilisateurs() override { return FTables; }
    IConvertisseurEnregistrementsUtilisateurs* ConvertisseurEnregistrements() override { return nullptr; }
    // INetFichier: the user base's parameters file, which holds no parameters.
    QString GetExtension() override { return QStringLiteral(".profils"); }
    QString GetChemin() override { return QString(); }
    IFormatter* GetFormatterFichierReseau() override { return FPhysique.get(); }
    IBaseNetFichier* GetBase() override { return this; }
    // It lives in memory only: the operations on disk do nothing.
    void SetExtension(const QString&) override {}
    void SetChemin(const QString&, bool, Ref<IResultat>&) override {}
    bool Existe() override { return false; }
    bool Supprimer() override { return true; }
    // Its four sections are fixed.
    void AjouterDonnee(TCustomNetDonnee*) override {}
    qint32 NombreDonnees() override { return 4; }
    TCustomNetDonnee* Donnee(qint32 position) override;
    void Copier(const QString&, qint32, Ref<IResultat>&, bool) override {}
    void EcrireDansFormatter(IBinaryFormatter&) override {}
    bool ParcourirFlux(const std::function<void(const QString&, TStream&)>&) override { return false; }
    void Creer(TypeModeOuvertureFichier, Ref<IResultat>&) override {}
    void Ouvrir(TypeModeOuvertureFichier, bool, Ref<IResultat>&) override {}
    void Fermer() override {}
    void Vider() override {}
    qint64 Taille() override { return FPhysique ? FPhysique->GetStream()->Size() : 0; }
    bool IndicateurFormat() override { return false; }
    void Lire(IObservateurLibelle*, IProgressionNet*, Ref<IResultat>&, QList<TCustomNetDonnee*>*) override {}
    void Ecrire(IBinaryFormatter*, IProgressionNet*, Ref<IResultat>&) override {}
    void EcrireCommandes(const QList<TCommandeModification*>&, Ref<IResultat>&) override {}
    void SetFluxLecture(TStream*) override {}
    void LireParametres(IFormatter*, Ref<IResultat>&) override {}
    void EcrireParametres(IFormatter*, Ref<IResultat>&) override {}

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    QList<TCustomNetDonnee*> Sections() const;

    TypeVersion FVersionCourante;
    TypeVersion FVersionLue;
    QString FIdentifiant;
    TBaseXiUtilisateurs FTables;
    Possede<TSectionTableUtilisateurs<TypeNetProfilServeur>> FProfils;
    Possede<TSectionTableUtilisateurs<TypeNetUtilisateur>> FUtilisateurs;
    Possede<TSectionTableUtilisateurs<TypeNetGroupeUtilisateurs>> FGroupes;
    Possede<TSectionTableUtilisateurs<TypeNetAffectationUtilisateur>> FAffectations;
    Ref<IListeNetFormatterClass> FFormats;
    Possede<TBinaryFormatter> FPhysique;  // the stream being read or written
};

// A user-base stream from outside, read whole into a fresh base whose
// application name is `nomApplication`: false on a clean error of the
// stream; anything else that escapes is a fault of the reader.
bool LireFluxBaseUtilisateurs(const char* octets, qint64 taille, const QString& nomApplication);
