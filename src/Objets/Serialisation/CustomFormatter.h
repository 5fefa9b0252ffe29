#pragma once
// Base of every formatter: the stream, the text encoding, the error mode, the
// serialisation context, class names and the creation of objects by name.
// Concrete encodings (TBinaryFormatter, ...) implement the simple values.
//
// A formatter is not freed at zero: its creator owns it, or it is aggregated
// into a container given at creation. Its stream is chosen at the call site:
//     Creer<TBinaryFormatter>(Utf8, TModeErreur::Exception)                 its own memory stream
//     Creer<TBinaryFormatter>(Utf8, TModeErreur::Exception, flux)           a stream it borrows
//     Creer<TBinaryFormatter>(Utf8, TModeErreur::Exception, std::move(p))   a Possede<TStream> it takes

#include "Objets/Serialisation/Formatter.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"

ORVO_CHAINE_RESSOURCE(MetaInfo, MetaInfoIncomplete_S, u"Les méta-informations de nom \"%s\" sont incomplètes ou manquantes.")
ORVO_CHAINE_RESSOURCE(Serialisation, EcritureTypeNonPrisEnCharge_SS, u"%s.Write () ne sait pas écrire une donnée de type %s")
ORVO_CHAINE_RESSOURCE(Serialisation, LectureTypeNonPrisEnCharge_SS, u"%s.Read () ne sait pas lire une donnée de type %s")
ORVO_CHAINE_RESSOURCE(Serialisation, ObjetSansMetaInfo_S,
                      u"Un objet de classe %s ne peut pas être écrit : il n'a pas de méta-informations de classe.")
ORVO_CHAINE_RESSOURCE(Serialisation, ObjetLibereAZero_S,
                      u"Un objet de classe %s se libère à zéro référence : il se lit avec ReadInterface, pas avec ReadObject.")

class TCustomFormatter : public TObjetInterfacable, public virtual IFormatter {
    ORVO_CLASSE(TCustomFormatter, TObjetInterfacable)

public:
    // On its own memory stream.
    TCustomFormatter(TEncoding encoding, TModeErreur modeErreur, IInterface* conteneur = nullptr);
    // On a stream that outlives the formatter.
    TCustomFormatter(TEncoding encoding, TModeErreur modeErreur, TStream& flux, IInterface* conteneur = nullptr);
    // On a stream freed with the formatter.
    TCustomFormatter(TEncoding encoding, TModeErreur modeErreur, Possede<TStream> flux,
                     IInterface* conteneur = nullptr);
    ~TCustomFormatter() override;

    // Objects read inside objects nest at most this deep; a deeper stream is
    // malformed (each level is a nested call).
    static constexpr int kProfondeurObjetsMax = 256;

    // The stream read errors and write errors that raise mode throws.
    static EReadError CreerErreurLecture();
    static EWriteError CreerErreurEcriture();

    // ---- settings and context
    TStream* GetStream() override { return FFlux; }
    TEncoding GetEncoding() final { return FEncoding; }
    void SetEncoding(TEncoding encoding) final { FEncoding = encoding; }
    bool GetExceptionSurErreur() final { return FModeErreur == TModeErreur::Exception; }
    void SetExceptionSurErreur(bool valeur) final {
        FModeErreur = valeur ? TModeErreur::Exception : TModeErreur::Statut;
    }
    TStatutLecture GetStatut() final { return FStatut; }
    void ReinitialiserStatut() final { FStatut = TStatutLecture::Ok; }
    void VerifierNombreLu(qint64 nombre, qint32 tailleMinimale) final;
    [[noreturn]] void RefuserValeurLue() final;
    [[noreturn]] void RefuserValeurHorsEtendue() final;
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

    // ---- classes
    qint32 WriteClass(TClass valeur) override;
    qint32 ReadClass(TClass& valeur) override;

    // ---- typed values, buffers
    qint32 Write(const void* valeur, const TTypeInfo* info) override;
    qint32 Read(void* valeur, const TTypeInfo* info) override;
    // One value at a time.
    qint32 WriteNombres(const void* valeurs, qint32 nombre, const TOperationsNombre& nombres) override;
    qint32 ReadNombres(void* valeurs, qint32 nombre, const TOperationsNombre& nombres) override;
    // One WriteByte / ReadByte per byte.
    qint32 WriteBuffer(const void* donnees, qint32 taille) override;
    qint32 ReadBuffer(void* donnees, qint32 taille) override;

    // ---- objects
    qint32 WriteInterface(IInterface* objet, TCustomFormatSerialisation& format) override;
    Ref<IInterface> ReadInterface(TCustomFormatSerialisation& format) override;
    qint32 WriteObject(TObject* objet, TCustomFormatSerialisation& format) override;
    Possede<TObject> ReadObject(TCustomFormatSerialisation& format) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // The two ends of a failed read; both keep the failure in the status
    // unless an earlier one is there. EchecLecture raises the read error in
    // raise mode and else answers -1: the reader may go on. ErreurLecture
    // raises it in both modes: what follows in the stream can no longer be
    // found (a count beyond the bytes left, a name that cannot be read).
    qint32 EchecLecture(TStatutLecture cause);
    [[noreturn]] void ErreurLecture(TStatutLecture cause);
    // Keeps the failure in the status unless an earlier one is there; for a
    // failure that raises an error of its own.
    void NoterEchec(TStatutLecture cause);

    // Creates the object named on the stream and lets the format read its
    // content. "NIL" gives no object. A failed name read or a name without a
    // factory raises; an object whose content failed to read is dropped, and
    // an error raised while reading it goes on once it is dropped.
    void LireInstance(TCustomFormatSerialisation& format, TObject*& objet, Ref<IInterface>& interface);

    // WriteString of a text given in UTF-8 (the names that meta-information
    // keeps ready); formats that write their texts in UTF-8 copy the bytes.
    virtual qint32 WriteStringUtf8(const QByteArray& utf8);

private:
    // LireInstance within the rules of every object read: nothing is read
    // once the status holds a failure, nesting is bounded, and an error
    // raised on the way is kept in the status.
    void LireObjet(TCustomFormatSerialisation& format, TObject*& objet, Ref<IInterface>& interface);

    Possede<TStream> FFluxPossede;
    TStream* FFlux;
    TModeErreur FModeErreur;
    TEncoding FEncoding;
    Ref<IContexteSerialisation> FContexte;
    TStatutLecture FStatut = TStatutLecture::Ok;
    int FProfondeurObjets = 0;
};

// Lets go of an object that ReadInterface handed out and that the caller
// does not keep: one that frees itself at zero goes with the reference, any
// other is freed here.
void AbandonnerObjetLu(Ref<IInterface> objet);
