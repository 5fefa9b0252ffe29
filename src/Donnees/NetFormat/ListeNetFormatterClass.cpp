/*
 * Implements the format registry. A subclass fills the writing class and the reading classes
 * lazily, at first use. Choosing a reading class peeks at the stream's first two bytes and asks
 * each reading class in turn. Reading a version builds a reader of the chosen class over the
 * stream and always puts the position back.
 */
#include "Donnees/NetFormat/ListeNetFormatterClass.h"

#include "Objets/Serialisation/BinaryFormatter.h"

#include <QFileInfo>
#include <QtEndian>

bool TListeNetFormatterClass::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IListeNetFormatterClass>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TListeNetFormatterClass::Declarer() {
    // FDeclarees makes DeclarerClasses run once, the first time any lookup needs the lists.
    if (FDeclarees) return;
    DeclarerClasses(FClasseEcriture, FClassesLecture);
    FDeclarees = true;
}

TNetFormatterClass TListeNetFormatterClass::ClasseEcriture() {
    Declarer();
    return FClasseEcriture;
}

TNetFormatterClass TListeNetFormatterClass::ClasseLectureFormatter(IFormatter& formatter, const QString& extension) {
    Declarer();
    quint16 signature = 0;
    TStream& flux = *formatter.GetStream();
    // A stream of fewer than 2 bytes keeps signature 0, and the classes are still asked. The
    // signature is always read at offset 0, and the current position is then restored.
    if (flux.Size() > 1) {
        const qint64 position = flux.Position();
        quint8 octets[2];
        flux.SetPosition(0);
        // The signature is little-endian: bytes 0x34 0x12 give 0x1234.
        if (flux.Read(octets, 2) == 2) signature = qFromLittleEndian<quint16>(octets);
        flux.SetPosition(position);
    }
    // The first accepting class in declared order wins, so the order of FClassesLecture decides
    // between formats that accept the same stream.
    for (TNetFormatterClass classe : std::as_const(FClassesLecture))
        if (classe->AccepteFichier(signature, extension, &formatter)) return classe;
    return nullptr;
}

TNetFormatterClass TListeNetFormatterClass::ClasseLecture(INetFichier& fichier) {
    IFormatter* formatter = fichier.GetFormatterFichierReseau();
    // A file with no open physical file has no formatter, and so no class.
    return formatter ? ClasseLectureFormatter(*formatter, fichier.GetExtension()) : nullptr;
}

qint32 TListeNetFormatterClass::LireVersionFormatter(IFormatter& formatter, const QString& extension,
                                                     quint8& versionFormat, TypeVersion& version,
                                                     TNetFormatterClass& classe) {
    classe = ClasseLectureFormatter(formatter, extension);
    if (!classe) return -1;
    TStream& flux = *formatter.GetStream();
    const qint64 position = flux.Position();
    qint32 statut = -1;
    {
        // The reader is used for this call only; the stream position is then restored so the
        // caller's reading is unaffected.
        Possede<TNetFormatter> lecteur = classe->CreerSurFormatter(formatter);
        statut = lecteur->LireVersion(version, versionFormat);
    }
    flux.SetPosition(position);
    return statut;
}

qint32 TListeNetFormatterClass::LireVersionFichier(const QString& nomFichier, TNetFormatterClass& classe,
                                                   quint8& versionFormat, TypeVersion& version) {
    classe = nullptr;
    version = TypeVersion();
    // A missing path, or one that is not a regular file, answers -3 before anything is opened.
    if (!QFileInfo(nomFichier).isFile()) return -3;
    try {
        Possede<TBinaryFormatter> formatter(
            Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception,
                                    Possede<TStream>(new TFileStream(nomFichier, fmOpenRead | fmShareDenyNone))));
        const QString nom = QFileInfo(nomFichier).fileName();
        const qsizetype point = nom.lastIndexOf(u'.');
        // The extension keeps its dot, as INetFichier's does: "base.profils" gives ".profils", and
        // a name without a dot gives an empty string.
        const QString extension = point < 0 ? QString() : nom.mid(point);
        return LireVersionFormatter(*formatter, extension, versionFormat, version, classe);
    } catch (const std::exception&) {
        return -2;
    }
}
