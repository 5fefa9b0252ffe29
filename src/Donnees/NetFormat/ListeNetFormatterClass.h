#pragma once
// The format registry of one kind of base: the format it writes, and the
// formats it reads, in the order they are tried on a stream. It chooses the
// reading format by the stream's leading 16-bit signature and the file's
// extension, and reads the base version a file records without loading it.
// It answers by status, never by exception.

#include "Donnees/NetFormat/NetFormatter.h"

#include "Objets/Noyau/ObjetInterfacable.h"

#include <QList>

struct IListeNetFormatterClass : virtual IInterface {
    ORVO_GUID("{2010B855-F1C3-4C45-8AEF-4FFC27F847D0}")
    // Null when none.
    virtual TNetFormatterClass ClasseEcriture() = 0;
    // The reading format of the file's open physical file, or null.
    virtual TNetFormatterClass ClasseLecture(INetFichier& fichier) = 0;
    // The reading format of the stream under `formatter`, wherever it is
    // positioned (the position is kept), or null.
    virtual TNetFormatterClass ClasseLectureFormatter(IFormatter& formatter, const QString& extension) = 0;
    // 1 read, -1 no format reads it, -2 the file cannot be opened or read,
    // -3 no such file; the outputs are cleared first.
    virtual qint32 LireVersionFichier(const QString& nomFichier, TNetFormatterClass& classe, quint8& versionFormat,
                                      TypeVersion& version) = 0;
    virtual qint32 LireVersionFormatter(IFormatter& formatter, const QString& extension, quint8& versionFormat,
                                        TypeVersion& version, TNetFormatterClass& classe) = 0;
};

class TListeNetFormatterClass : public TObjetInterfacable, public virtual IListeNetFormatterClass {
    ORVO_CLASSE(TListeNetFormatterClass, TObjetInterfacable)

public:
    TListeNetFormatterClass() : TObjetInterfacable(true) {}

    TNetFormatterClass ClasseEcriture() override;
    TNetFormatterClass ClasseLecture(INetFichier& fichier) override;
    TNetFormatterClass ClasseLectureFormatter(IFormatter& formatter, const QString& extension) override;
    qint32 LireVersionFichier(const QString& nomFichier, TNetFormatterClass& classe, quint8& versionFormat,
                              TypeVersion& version) override;
    qint32 LireVersionFormatter(IFormatter& formatter, const QString& extension, quint8& versionFormat,
                                TypeVersion& version, TNetFormatterClass& classe) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // Fills both, once, at first use.
    virtual void DeclarerClasses(TNetFormatterClass& classeEcriture, QList<TNetFormatterClass>& classesLecture) = 0;

private:
    void Declarer();

    bool FDeclarees = false;
    TNetFormatterClass FClasseEcriture = nullptr;
    QList<TNetFormatterClass> FClassesLecture;
};
