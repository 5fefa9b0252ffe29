#pragma once
// A small network base for the tests of its files: the test base of the
// formats, with a serialisation context holding its data, one format in
// its registry and a parameters file whose parameters are one Int32.

#include "Donnees/NetFichiers/NetFichierParametres.h"
#include "Donnees/NetFormat/NetBaseEssai.h"

#include "Objets/Serialisation/ContexteSerialisation.h"

#include <QDir>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>

class TFormatsEssai : public TListeNetFormatterClass {
    ORVO_CLASSE(TFormatsEssai, TListeNetFormatterClass)

protected:
    void DeclarerClasses(TNetFormatterClass& classeEcriture, QList<TNetFormatterClass>& classesLecture) override {
        classeEcriture = &FormatEssai();
        classesLecture << &FormatEssai();
    }
};

class TBaseFichiersEssai : public TBaseEssai {
    ORVO_CLASSE(TBaseFichiersEssai, TBaseEssai)

public:
    TypeModeOuvertureFichier Mode = GOF_LectureEcriture;
    TypeEnsembleEtatsNetBase Etats = 0;
    QList<INetFichier*> Oublies;

    TNetDonneeEssai* AjouterTable(const QString& nom, QList<TNetDonneeEssai::Article> articles = {}) {
        TNetDonneeEssai* donnee = Ajouter(new TNetDonneeEssai(nom, std::move(articles)));
        FContexte->SetObjet(nom, donnee);
        return donnee;
    }

    TypeEnsembleEtatsNetBase Etat() override { return Etats; }
    Ref<IContexteSerialisation> ContexteSerialisation() override { return FContexte; }
    TypeModeOuvertureFichier ModeOuverture() override { return Mode; }
    void OublierFichier(INetFichier* fichier) override { Oublies << fichier; }

private:
    Ref<TContexteSerialisation> FContexte = CreerRef<TContexteSerialisation>();
};

class TFichierParametresEssai : public TNetFichierParametres {
    ORVO_CLASSE(TFichierParametresEssai, TNetFichierParametres)

public:
    TFichierParametresEssai(TBaseFichiersEssai& base, const QString& chemin)
        : TNetFichierParametres(base, QStringLiteral(".essai")) {
        SetListeFormatters(CreerRef<TFormatsEssai>());
        Ref<IResultat> resultat;
        SetChemin(chemin, false, resultat);
        for (TNetDonneeEssai* donnee : std::as_const(base.Donnees)) AjouterDonnee(donnee);
    }

    qint32 Parametre = 7;
    qint32 ParametreLu = 0;

    void LireParametres(IFormatter* formatter, Ref<IResultat>&) override { formatter->ReadLongInt(ParametreLu); }
    void EcrireParametres(IFormatter* formatter, Ref<IResultat>&) override { formatter->WriteLongInt(Parametre); }
};

// Files written beyond `octets` fail as on a full disk, for the scope.
class TLimiteTailleFichiers {
public:
    explicit TLimiteTailleFichiers(rlim_t octets) {
        getrlimit(RLIMIT_FSIZE, &FAvant);
        FSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = FAvant;
        limite.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~TLimiteTailleFichiers() {
        setrlimit(RLIMIT_FSIZE, &FAvant);
        std::signal(SIGXFSZ, FSignal);
    }
    TLimiteTailleFichiers(const TLimiteTailleFichiers&) = delete;
    TLimiteTailleFichiers& operator=(const TLimiteTailleFichiers&) = delete;

private:
    rlimit FAvant{};
    void (*FSignal)(int) = nullptr;
};

inline QByteArray LireOctets(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The files of a folder but the lock files, which stay beside their files.
inline QStringList Entrees(const QString& dossier) {
    QStringList entrees = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    entrees.removeIf([](const QString& nom) { return nom.startsWith(u'.') && nom.endsWith(QStringLiteral(".verrou")); });
    return entrees;
}

// Every message of a result tree, the root first.
inline QStringList Messages(const Ref<IResultat>& resultat) {
    QStringList messages;
    if (!resultat) return messages;
    messages << resultat->GetMessage();
    for (const Ref<IResultat>& enfant : resultat->GetTousLesResultats()) messages << enfant->GetMessage();
    return messages;
}
