#pragma once
// The relay program as its administrator installs it, in a temporary folder
// of its own: a copy of the program, its language module beside it and its
// own settings file, whose ports "0" ask for ephemeral ones. The program
// reads its folder from where it lies, not from the test's environment.

#include "ProcessusEssai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

struct TParametresRelais {
    QString PortTcp = QStringLiteral("0");
    QString PortUdp = QStringLiteral("0");
    bool Udp = false;
    int Niveau = 3;  // 1 without black-list, 4 the strictest
};

class TDossierRelais {
public:
    explicit TDossierRelais(const TParametresRelais& parametres = {}) {
        const QString source = QStringLiteral(ORVO_RAZIDE);
        const QDir dossierSource = QFileInfo(source).absoluteDir();
        // A hard link where it can be: the instrumented program is large.
        for (const QString& nom : {QFileInfo(source).fileName(), QStringLiteral("fr.rcc"), QStringLiteral("Config.lng")}) {
            const QString de = dossierSource.filePath(nom), vers = FDossier.filePath(nom);
            FCopie = FCopie && (::link(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) == 0 ||
                                QFile::copy(de, vers));
        }
        FCopie = FCopie && QFile::setPermissions(Programme(), QFile::permissions(source));
        EcrireParametres(parametres);
    }

    bool Pret() const { return FDossier.isValid() && FCopie; }
    QString Programme() const { return FDossier.filePath(QFileInfo(QStringLiteral(ORVO_RAZIDE)).fileName()); }
    QString FichierParametres() const { return Programme() + QStringLiteral(".xcfg"); }

    void EcrireParametres(const TParametresRelais& p) {
        QFile fichier(FichierParametres());
        if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        fichier.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<ROOT>\n"
                                     " <ParametresConnexionServeur>\n"
                                     "  <ActivationUDP>%1</ActivationUDP>\n"
                                     "  <PortUDP>%2</PortUDP>\n"
                                     "  <PortTCP>%3</PortTCP>\n"
                                     " </ParametresConnexionServeur>\n"
                                     " <PARAMETRESSECURITECLIENTSERVEUR>\n"
                                     "  <TOUSPARAMETRES>version 1.0;NiveauSecurite:%4;BOOLEAN:GererParInterdiction:1;"
                                     "BOOLEAN:FiltrageDesApplications:0;</TOUSPARAMETRES>\n"
                                     " </PARAMETRESSECURITECLIENTSERVEUR>\n"
                                     "</ROOT>\n")
                          .arg(p.Udp ? QStringLiteral("true") : QStringLiteral("false"), p.PortUdp, p.PortTcp)
                          .arg(p.Niveau)
                          .toUtf8());
    }
    QString LireParametres() const {
        QFile fichier(FichierParametres());
        return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
    }

    // The program started with those arguments, its journal read with its
    // output; what it reads on its input is given (then closed); the
    // variables named are taken out of its environment.
    std::unique_ptr<TProcessusEssai> Lancer(const QStringList& arguments, const QByteArray& entree = {},
                                            const QStringList& sansVariables = {}) const {
        TProcessusEssai::TLancement lancement = Lancement(sansVariables);
        lancement.Entree = entree;
        return std::make_unique<TProcessusEssai>(Programme(), arguments, lancement);
    }
    // The same, its input left open for the test to write (TProcessusEssai::Ecrire).
    std::unique_ptr<TProcessusEssai> LancerEntreeOuverte(const QStringList& arguments) const {
        return std::make_unique<TProcessusEssai>(Programme(), arguments, Lancement({}));
    }

private:
    static TProcessusEssai::TLancement Lancement(const QStringList& sansVariables) {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.remove(QStringLiteral("ORVO_REPERTOIRE_PROGRAMME"));
        for (const QString& variable : sansVariables) environnement.remove(variable);
        TProcessusEssai::TLancement lancement;
        lancement.Environnement = environnement;
        lancement.SortiesMelees = true;
        return lancement;
    }

    QTemporaryDir FDossier;
    bool FCopie = true;
};
