#pragma once
// Everything the benchmarks use of the library: a binary formatter on its own
// memory stream, and the results they write and read. The measured calls go
// through here only, so that a change of the formatter's API is followed in
// this one file.

#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QByteArray>
#include <QList>

#include <benchmark/benchmark.h>
#include <QString>

// A raising UTF-8 binary formatter over a memory stream that it owns. Its
// calls go through IFormatter, as the serialisation code makes them (the
// pointer is hidden from the optimiser, which cannot then resolve the calls),
// or, once Direct() is called, to the concrete formatter, whose final methods
// the compiler may inline.
class TFormatterBanc {
public:
    TFormatterBanc() : FFormatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception)) {
        FInterface = FFormatter.get();
        benchmark::DoNotOptimize(FInterface);
    }
    void Direct() { FDirect = FFormatter.get(); }

    // Empties the stream before a write.
    void Vider() { Flux().SetSize(0); }
    // The stream holds `octets`, to be read from the start.
    void Charger(const QByteArray& octets) {
        Vider();
        Flux().WriteBuffer(octets.constData(), octets.size());
        Rembobiner();
    }
    void Rembobiner() { Flux().SetPosition(0); }
    QByteArray Octets() { return Flux().Bytes(); }
    bool ToutLu() { return Flux().Position() == Flux().Size(); }

    void EcrireEntier(qint32 valeur) { FDirect ? FDirect->WriteInteger(valeur) : FInterface->WriteInteger(valeur); }
    qint32 LireEntier() {
        qint32 valeur = 0;
        FDirect ? FDirect->ReadInteger(valeur) : FInterface->ReadInteger(valeur);
        return valeur;
    }
    // A dynamic array by its type descriptor, as the serialisation code
    // writes and reads arrays: the count, then the elements as one run.
    void EcrireEntiers(const QList<qint32>& valeurs) {
        const PTypeInfo info = TypeInfo<QList<qint32>>();
        FDirect ? FDirect->Write(&valeurs, info) : FInterface->Write(&valeurs, info);
    }
    void LireEntiers(QList<qint32>& valeurs) {
        const PTypeInfo info = TypeInfo<QList<qint32>>();
        FDirect ? FDirect->Read(&valeurs, info) : FInterface->Read(&valeurs, info);
    }
    void EcrireTexte(const QString& texte) { FDirect ? FDirect->WriteString(texte) : FInterface->WriteString(texte); }
    void LireTexte(QString& texte) { FDirect ? FDirect->ReadString(texte) : FInterface->ReadString(texte); }
    // By class name, whole content.
    void EcrireObjet(IInterface* objet) {
        FDirect ? FDirect->WriteInterface(objet, TFSComplet::Instance())
                : FInterface->WriteInterface(objet, TFSComplet::Instance());
    }
    Ref<IInterface> LireObjet() {
        return FDirect ? FDirect->ReadInterface(TFSComplet::Instance())
                       : FInterface->ReadInterface(TFSComplet::Instance());
    }

private:
    TMemoryStream& Flux() { return *static_cast<TMemoryStream*>(FFormatter->GetStream()); }

    Possede<TBinaryFormatter> FFormatter;
    IFormatter* FInterface;
    TBinaryFormatter* FDirect = nullptr;
};

inline Ref<IResultat> NouveauResultat() { return CreerRef<TResultat>(); }
inline Ref<IResultat> NouvelleErreur(const QString& message) { return CreerRef<TErreur>(message); }
inline Ref<IResultat> EnResultat(const Ref<IInterface>& objet) { return Supports<IResultat>(objet); }
