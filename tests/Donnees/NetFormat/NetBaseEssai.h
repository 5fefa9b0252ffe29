/*
 * Gives the format tests a base, a file and a datum to write and read through a format class.
 * TBaseEssai owns its TNetDonneeEssai items and hands one back by name through GetNetDonnee.
 * TFichierEssai refers to its base and keeps what is written in its own formatter, which Contenu
 * exposes afterwards. A datum keeps the article count in FNombre between its header and content
 * steps, so the header must be read before the content. Flags on the datum and the file let a test
 * make a step fail, read too far, or hide the parameters interface.
 */
#pragma once
// A network base, its parameters file and a datum of articles, as the
// network formats see them, for the tests of the formats. Commands are the
// test commands of the command tests.

#include "Donnees/Commandes/CommandesEssai.h"
#include "Donnees/NetFormat/NetDatabaseFormatter.h"
#include "Objets/OutilsFlux.h"

#include <QList>
#include <QString>

// Articles (ident, name) written as a network table writes them: their count
// in the header, then each behind its 4-byte marker.
class TNetDonneeEssai : public TCustomNetDonnee {
    ORVO_CLASSE(TNetDonneeEssai, TCustomNetDonnee)

public:
    static constexpr quint32 kMarqueur = 0x69547241;  // "ArTi"

    struct Article {
        quint32 Ident = 0;
        QString Nom;
        bool operator==(const Article&) const = default;
    };

    // Gives the base class a null first argument, version 1.0 and the name. The articles are taken
    // by value and moved in, so the caller's list is not changed.
    TNetDonneeEssai(const QString& nom, QList<Article> articles = {})
        : TCustomNetDonnee(nullptr, TypeVersion::Creer({1, 0}, {}), nom), Articles(std::move(articles)) {}

    QList<Article> Articles;
    qint32 OctetsLusEnTrop = 0;  // read past the content, as a faulty datum would
    bool EchecEntete = false;    // the header step gives an error
    QList<qint32> Appliquees;    // the value of each command applied

    // Records every command given. A TCommandeEssaiValeur adds its Valeur and any other command
    // adds -1, so a test can compare Appliquees with the expected order. No result is returned.
    Ref<IResultat> AppliquerCommande(TCommandeModification& commande) override {
        auto* valeur = dynamic_cast<essai_commandes::TCommandeEssaiValeur*>(&commande);
        Appliquees << (valeur ? valeur->Valeur : -1);
        return nullptr;
    }

protected:
    // Writes only the count, as a 32-bit signed value. With EchecEntete set, the count is still
    // written and the error is then reported through resultat.
    void EcrireEntete(IFormatter* formatter, Ref<IResultat>& resultat) override {
        formatter->WriteLongInt(qint32(Articles.size()));
        if (EchecEntete) resultat = CreerRef<TErreur>("entête");
    }
    // Each article is written as the marker, its ident and then its name. With two articles the
    // marker is written twice, once before each.
    void EcrireContenu(IFormatter* formatter, Ref<IResultat>&) override {
        for (const Article& article : std::as_const(Articles)) {
            formatter->WriteCardinal(kMarqueur);
            formatter->WriteCardinal(article.Ident);
            formatter->WriteString(article.Nom);
        }
    }
    // Reads the count into FNombre and checks it through VerifierNombreLu with 12 before
    // LireContenu loops on it. As in writing, EchecEntete reports its error only after the count
    // is read.
    void LireEntete(IFormatter* formatter, Ref<IResultat>& resultat) override {
        formatter->ReadLongInt(FNombre);
        formatter->VerifierNombreLu(FNombre, 12);
        if (EchecEntete) resultat = CreerRef<TErreur>("entête");
    }
    // Replaces the articles rather than adding to them: the list is cleared, then FNombre articles
    // are read. A wrong marker is reported by RefuserValeurLue, and the ident and name are still
    // read. After the articles, OctetsLusEnTrop further bytes are read one at a time.
    void LireContenu(IFormatter* formatter, Ref<IResultat>&) override {
        Articles.clear();
        for (qint32 i = 0; i < FNombre; ++i) {
            quint32 marqueur = 0;
            Article article;
            formatter->ReadCardinal(marqueur);
            if (marqueur != kMarqueur) formatter->RefuserValeurLue();
            formatter->ReadCardinal(article.Ident);
            formatter->ReadString(article.Nom);
            Articles.append(article);
        }
        for (qint32 i = 0; i < OctetsLusEnTrop; ++i) {
            quint8 octet = 0;
            formatter->ReadByte(octet);
        }
    }

private:
    // Set by LireEntete and used by LireContenu. It stays 0 until a header is read, so reading
    // content alone yields no articles.
    qint32 FNombre = 0;
};

class TBaseEssai : public TObjetInterfacable, public virtual IBaseNetFichier {
    ORVO_CLASSE(TBaseEssai, TObjetInterfacable)

public:
    TBaseEssai() : TObjetInterfacable(false) {}
    // Deletes every datum in Donnees, so anything passed to Ajouter must be heap-allocated and
    // must not be deleted elsewhere.
    ~TBaseEssai() override { qDeleteAll(Donnees); }

    TypeVersion Version = TypeVersion::Creer({1, 2, 3, 4}, QStringLiteral("Essai"));
    QString Identifiant = QStringLiteral("{BASE-ESSAI}");
    QList<TNetDonneeEssai*> Donnees;  // owned
    TypeVersion VersionLue;
    // Counts calls to SurVersionFichierLue, so a test can check that the version was reported
    // exactly once.
    qint32 VersionsLues = 0;

    // Takes ownership and returns the same pointer, so a test can keep configuring the datum.
    TNetDonneeEssai* Ajouter(TNetDonneeEssai* donnee) {
        Donnees.append(donnee);
        return donnee;
    }

    // File and base versions both report the last version read, while VersionCourante reports
    // Version. Before any read, both are a default TypeVersion.
    TypeVersion VersionFichier() override { return VersionLue; }
    TypeVersion VersionBase() override { return VersionLue; }
    TypeVersion VersionCourante() override { return Version; }
    TypeEnsembleEtatsNetBase Etat() override { return 0; }
    bool Copie() override { return false; }
    qint32 NombreNetDonnees() override { return qint32(Donnees.size()); }
    QString GetIdentifiant() override { return Identifiant; }
    void SetIdentifiant(const QString& identifiant) override { Identifiant = identifiant; }
    void SurVersionFichierLue(const TypeVersion& version) override {
        VersionLue = version;
        ++VersionsLues;
    }
    // Searches in order of addition: the first datum with that name wins, and an unknown name
    // gives null.
    TCustomNetDonnee* GetNetDonnee(const QString& nom) override {
        for (TNetDonneeEssai* donnee : std::as_const(Donnees))
            if (donnee->Nom() == nom) return donnee;
        return nullptr;
    }
    // The formats ask nothing more of a base.
    Ref<IContexteSerialisation> ContexteSerialisation() override { return nullptr; }
    TypeModeOuvertureFichier ModeOuverture() override { return GOF_Aucun; }
    qint32 NombreFichiers() override { return 1; }
    qint32 NombreNetTables() override { return 0; }
    void SetIndicateurFormat(quint8) override {}
    void SetTranslateurNom(INetTranslateurNomNetDonnee*) override {}
    void OublierFichier(INetFichier*) override {}

protected:
    // Answers for IBaseNetFichier and IInfosNetBase, and hands every other interface to the base
    // class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IBaseNetFichier, IInfosNetBase>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The parameters file of a base, over a memory stream; its parameters are
// one Int32. Without `AvecParametres` it is one of the base's other files.
class TFichierEssai : public TObjetInterfacable, public virtual INetFichier, public virtual INetFichierParametres {
    ORVO_CLASSE(TFichierEssai, TObjetInterfacable)

public:
    // contenu seeds the formatter so a test can read prepared bytes. The base is held by reference
    // and must outlive the file.
    explicit TFichierEssai(TBaseEssai& base, const QByteArray& contenu = {})
        : TObjetInterfacable(false), FBase(base), FPhysique(NouveauFormatter(contenu)) {}

    qint32 Parametre = 7;
    qint32 ParametreLu = 0;
    // When false, ChercherInterface answers only INetFichier, so the file looks like one of the
    // base's files without parameters.
    bool AvecParametres = true;

    // Returns the whole stream's bytes whatever its position. It relies on the formatter's stream
    // being a TMemoryStream.
    QByteArray Contenu() { return static_cast<TMemoryStream*>(FPhysique->GetStream())->Bytes(); }

    QString GetExtension() override { return QStringLiteral(".essai"); }
    QString GetChemin() override { return QStringLiteral("/base/Essai.essai"); }
    IFormatter* GetFormatterFichierReseau() override { return FPhysique.get(); }
    IBaseNetFichier* GetBase() override { return &FBase; }

    // The formats use nothing more of a file.
    void SetExtension(const QString&) override {}
    void SetChemin(const QString&, bool, Ref<IResultat>&) override {}
    bool Existe() override { return true; }
    bool Supprimer() override { return false; }
    void AjouterDonnee(TCustomNetDonnee*) override {}
    qint32 NombreDonnees() override { return 0; }
    TCustomNetDonnee* Donnee(qint32) override { return nullptr; }
    void Copier(const QString&, qint32, Ref<IResultat>&, bool) override {}
    void EcrireDansFormatter(IBinaryFormatter&) override {}
    bool ParcourirFlux(const std::function<void(const QString&, TStream&)>&) override { return false; }
    void Creer(TypeModeOuvertureFichier, Ref<IResultat>&) override {}
    void Ouvrir(TypeModeOuvertureFichier, bool, Ref<IResultat>&) override {}
    void Fermer() override {}
    void Vider() override {}
    qint64 Taille() override { return 0; }
    bool IndicateurFormat() override { return false; }
    void Lire(IObservateurLibelle*, IProgressionNet*, Ref<IResultat>&, QList<TCustomNetDonnee*>*) override {}
    void Ecrire(IBinaryFormatter*, IProgressionNet*, Ref<IResultat>&) override {}
    void EcrireCommandes(const QList<TCommandeModification*>&, Ref<IResultat>&) override {}
    void SetFluxLecture(TStream*) override {}
    // Writing takes the value from Parametre and reading stores it in ParametreLu, so a round trip
    // can compare the two.
    void LireParametres(IFormatter* formatter, Ref<IResultat>&) override { formatter->ReadLongInt(ParametreLu); }
    void EcrireParametres(IFormatter* formatter, Ref<IResultat>&) override { formatter->WriteLongInt(Parametre); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return (AvecParametres ? ChercherParmi<INetFichier, INetFichierParametres>(this, iid, obj)
                               : ChercherParmi<INetFichier>(this, iid, obj)) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TBaseEssai& FBase;
    Possede<TBinaryFormatter> FPhysique;
};

// A network-database format of its own signature and version.
class TClasseFormatEssai : public TClasseNetFormatterDe<TNetDatabaseFormatter, TClasseNetDatabaseFormatter> {
public:
    // The defaults give signature 0 and format version 3, which is what FormatEssai uses.
    explicit TClasseFormatEssai(quint16 signature = 0, quint8 version = 3) : FSignature(signature), FVersion(version) {}
    quint8 VersionFormat() const override { return FVersion; }
    quint16 Signature() const override { return FSignature; }

private:
    quint16 FSignature;
    quint8 FVersion;
};

// A single shared instance, built on the first call and kept for the rest of the run.
inline const TClasseFormatEssai& FormatEssai() {
    static const TClasseFormatEssai classe;
    return classe;
}

// ---- byte helpers

inline QByteArray Cardinal32(quint32 valeur) {
    // Stores the value least significant byte first, so 1 becomes 01 00 00 00.
    QByteArray octets(4, Qt::Uninitialized);
    qToLittleEndian(valeur, octets.data());
    return octets;
}

// A section: its signature string, then its size and its payload.
inline QByteArray Section(const QByteArray& entete, const QByteArray& contenu) {
    // The size counts only the payload, not the signature or the size field itself.
    return entete + Entier32(qint32(contenu.size())) + contenu;
}
