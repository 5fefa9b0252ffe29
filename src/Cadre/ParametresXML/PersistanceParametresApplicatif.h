#pragma once
// The application's settings: one XML file beside the program (its name
// with the extension ".xcfg"), root "ROOT", under which each owner keeps its
// elements (XMLUtils.h). Loaded at creation, saved on request.
//
// Nothing is lost on a bad start: a file that cannot be parsed, larger than
// kTailleMax, nested deeper than kProfondeurXMLMax, whose root is another,
// or that declares a document type, is renamed aside (".bad" with the date)
// and journalled (in the system journal while the journals are not made,
// standard error in a terminal); a file that cannot be read is left as it
// is and never saved over; in both cases the program starts with an empty
// "ROOT", that is with every default. Saving writes a new file whole and
// renames it into place, and only a document that reads back.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Horloge.h"

#include <QDomDocument>
#include <QDomElement>

struct IPersistanceParametresApplicatif : virtual IInterface {
    ORVO_GUID("{82CD5F7D-0452-4735-A581-B3FB0563599B}")
    // False on any failure; the file on disk is then the previous one.
    virtual bool Sauver() = 0;
    virtual void Charger() = 0;
    // The document element, null when no document exists.
    virtual QDomElement GetRacine() = 0;
};

Ref<IPersistanceParametresApplicatif> GetPersistanceParametresApplicatif();

class TPersistanceParametresApplicatif : public TObjetInterfacable, public virtual IPersistanceParametresApplicatif {
    ORVO_CLASSE(TPersistanceParametresApplicatif, TObjetInterfacable)

public:
    // A file larger than this is not a settings file.
    static constexpr qint64 kTailleMax = 16 * 1024 * 1024;

    // An empty name takes the default. The clock dates a file set aside.
    explicit TPersistanceParametresApplicatif(const QString& nomFichier = QString(),
                                              const IHorloge& horloge = HorlogeSysteme());

    bool Sauver() override;
    void Charger() override;
    QDomElement GetRacine() override { return FDocument.documentElement(); }

    const QString& NomFichier() const { return FNomFichier; }
    // The program folder, the program's name and ".xcfg".
    static QString NomFichierParDefaut();

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    void NouveauDocument();
    // Renames the file aside and journals why.
    void MettreDeCote(const QString& raison);

    QDomDocument FDocument;
    QString FNomFichier;
    bool FNonLu = false;  // the file in place could not be read: never saved over
    const IHorloge& FHorloge;
};
