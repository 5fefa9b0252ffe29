#pragma once
// Everything the benchmarks use of the library: a binary formatter on its own
// memory stream, and the results they write and read. The measured calls go
// through here only, so that a change of the formatter's API is followed in
// this one file.

#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/Flux.h"

#include <QByteArray>
#include <QString>

// A raising UTF-8 binary formatter over a memory stream that it owns.
class TFormatterBanc {
public:
    TFormatterBanc() : FFormatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception)) {}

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

    void EcrireEntier(qint32 valeur) { FFormatter->WriteInteger(valeur); }
    qint32 LireEntier() {
        qint32 valeur = 0;
        FFormatter->ReadInteger(valeur);
        return valeur;
    }
    void EcrireTexte(const QString& texte) { FFormatter->WriteString(texte); }
    void LireTexte(QString& texte) { FFormatter->ReadString(texte); }
    // By class name, whole content.
    void EcrireObjet(IInterface* objet) { FFormatter->WriteInterface(objet, TFSComplet::Instance()); }
    Ref<IInterface> LireObjet() { return FFormatter->ReadInterface(TFSComplet::Instance()); }

private:
    TMemoryStream& Flux() { return *static_cast<TMemoryStream*>(FFormatter->GetStream()); }

    Possede<TBinaryFormatter> FFormatter;
};

inline Ref<IResultat> NouveauResultat() { return CreerRef<TResultat>(); }
inline Ref<IResultat> NouvelleErreur(const QString& message) { return CreerRef<TErreur>(message); }
inline Ref<IResultat> EnResultat(const Ref<IInterface>& objet) { return Supports<IResultat>(objet); }
