#pragma once
// Base of every formatter: the stream, the text encoding, the error mode, the
// serialisation context, class names and the creation of objects by name.
// Concrete encodings (TBinaryFormatter, ...) implement the simple values.
//
// A formatter is not freed at zero: its creator owns it
//     Possede<TBinaryFormatter> f(Creer<TBinaryFormatter>(QStringConverter::Utf8, true));
// or it is aggregated into a container given at creation.

#include "Objets/Serialisation/Formatter.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

ORVO_CHAINE_RESSOURCE(MetaInfo, MetaInfoIncomplete_S, u"Les méta-informations de nom \"%s\" sont incomplètes ou manquantes.")
ORVO_CHAINE_RESSOURCE(Serialisation, EcritureTypeNonPrisEnCharge_SS, u"%s.Write () ne sait pas écrire une donnée de type %s")
ORVO_CHAINE_RESSOURCE(Serialisation, LectureTypeNonPrisEnCharge_SS, u"%s.Read () ne sait pas lire une donnée de type %s")
ORVO_CHAINE_RESSOURCE(Serialisation, ObjetSansMetaInfo_S,
                      u"Un objet de classe %s ne peut pas être écrit : il n'a pas de méta-informations de classe.")
ORVO_CHAINE_RESSOURCE(Serialisation, ObjetLibereAZero_S,
                      u"Un objet de classe %s se libère à zéro référence : il se lit avec ReadInterface, pas avec ReadObject.")

class TStream;

class TCustomFormatter : public TObjetInterfacable, public virtual IFormatter {
    ORVO_CLASSE(TCustomFormatter, TObjetInterfacable)

public:
    // With no stream the formatter works on its own memory stream; a given
    // stream is freed with the formatter only when `possedeFlux`.
    TCustomFormatter(TEncoding encoding, bool exceptionSurErreur, TStream* flux = nullptr, bool possedeFlux = false,
                     IInterface* conteneur = nullptr);
    ~TCustomFormatter() override;

    // The stream read errors and write errors that raise mode throws.
    static EReadError CreerErreurLecture();
    static EWriteError CreerErreurEcriture();

    // ---- settings and context
    TStream* GetStream() override { return FFlux; }
    TEncoding GetEncoding() final { return FEncoding; }
    void SetEncoding(TEncoding encoding) final { FEncoding = encoding; }
    bool GetExceptionSurErreur() final { return FExceptionSurErreur; }
    void SetExceptionSurErreur(bool valeur) final { FExceptionSurErreur = valeur; }
    Ref<IContexteSerialisation> GetContexte() final { return FContexte; }
    void SetContexte(IContexteSerialisation* contexte) final { FContexte = contexte; }

    // The meta-information's name, "NIL" for none.
    virtual qint32 WriteMetaInfo(IMetaInfo* metaInfo);
    // "NIL" gives nil; an unknown name raises MetaInfo_RS_MetaInfoIncomplete_S.
    virtual qint32 ReadMetaInfo(Ref<IMetaInfo>& metaInfo);
    // Bytes of size header before each simple value.
    virtual qint32 GetTailleEnteteValeur() { return 0; }
    // Bytes that follow each simple value; no formatter has any.
    virtual qint32 GetTailleQueueValeur() { return 0; }

    // ---- forwarding pairs (not virtual)
    qint32 WriteInteger(qint32 valeur) final { return WriteLongInt(valeur); }
    qint32 ReadInteger(qint32& valeur) final;
    qint32 WriteCardinal(quint32 valeur) final { return WriteLongWord(valeur); }
    qint32 ReadCardinal(quint32& valeur) final;
    qint32 WriteReal(double valeur) final { return WriteDouble(valeur); }
    qint32 ReadReal(double& valeur) final;

    // ---- classes
    qint32 WriteClass(TClass valeur) override;
    qint32 ReadClass(TClass& valeur) override;

    // ---- typed values, buffers
    qint32 Write(const void* valeur, const TTypeInfo* info) override;
    qint32 Read(void* valeur, const TTypeInfo* info) override;
    // One WriteByte / ReadByte per byte.
    qint32 WriteBuffer(const void* donnees, qint32 taille) override;
    qint32 ReadBuffer(void* donnees, qint32 taille) override;

    // ---- objects
    qint32 WriteInterface(IInterface* objet, TCustomFormatSerialisation& format) override;
    Ref<IInterface> ReadInterface(TCustomFormatSerialisation& format) override;
    qint32 WriteObject(TObject* objet, TCustomFormatSerialisation& format) override;
    TObject* ReadObject(TCustomFormatSerialisation& format) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // Creates the object named on the stream and lets the format read its
    // content. "NIL" gives no object. A failed name read, a name without a
    // factory, or an error while reading the content frees what was created
    // and raises.
    void LireInstance(TCustomFormatSerialisation& format, TObject*& objet, Ref<IInterface>& interface);

    bool PossedeFlux() const { return FPossedeFlux; }

    // WriteString of a text given in UTF-8 (the names that meta-information
    // keeps ready); formats that write their texts in UTF-8 copy the bytes.
    virtual qint32 WriteStringUtf8(const QByteArray& utf8);

private:
    bool FPossedeFlux;
    bool FExceptionSurErreur;
    TStream* FFlux;
    TEncoding FEncoding;
    Ref<IContexteSerialisation> FContexte;
};
