#pragma once
// The exceptions of network data: each carries a result (EResultat) and has
// no message of its own. EExceptionNet is the root of the family; every
// member travels (declared by DeclarerExceptionsNet).

#include "Objets/Serialisation/Resultat.h"

#include <QStringList>

class EExceptionNet : public EResultat {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionNet, EResultat)
};

// A network datum cannot be read, or written.
class EExceptionDeserializationNetDonnee : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionDeserializationNetDonnee, EExceptionNet)
};
class EExceptionSerializationNetDonnee : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionSerializationNetDonnee, EExceptionNet)
};

// A stream cannot be read.
class EExceptionLectureStream : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionLectureStream, EExceptionNet)
};

// A file, or a set of named values read from one, cannot be read.
class EExceptionLectureFichier : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionLectureFichier, EExceptionNet)
};

// A file's format is not recognised.
class EExceptionFormatFichierInconnu : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionFormatFichierInconnu, EExceptionNet)
};

class EExceptionFichierManquant : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionFichierManquant, EExceptionNet)
};

// Commands are read on a converted base.
class EExceptionLectureCommandesSurConversion : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionLectureCommandesSurConversion, EExceptionNet)
};

// Why reading a base was abandoned.
enum class TypeCauseAbandonLecture : quint8 {
    PasDErreur,
    DateModifiee,
    FinFormation,
    VersionUlterieure,
    VersionTropAncienne,
    BaseNonConsultable,
    ResterSilencieux,
    ErreurInconnue,
    CommandeSurConversion,
};

// Reading is abandoned, for a cause that stays on this side (only the
// result travels).
class EExceptionAbandonLecture : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionAbandonLecture, EExceptionNet)

public:
    EExceptionAbandonLecture(TypeCauseAbandonLecture cause, const Ref<IResultat>& resultat)
        : EExceptionNet(resultat), FCause(cause) {}

    TypeCauseAbandonLecture Cause() const { return FCause; }

private:
    TypeCauseAbandonLecture FCause = TypeCauseAbandonLecture::PasDErreur;
};

// A file cannot be written; the physical write failed.
class EExceptionEcritureFichier : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionEcritureFichier, EExceptionNet)
};
class EExceptionEcritureFichierPhysique : public EExceptionEcritureFichier {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionEcritureFichierPhysique, EExceptionEcritureFichier)
};

class EExceptionEcritureCommande : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionEcritureCommande, EExceptionNet)
};

// An article cannot be written, or read.
class EExceptionSerialisationArticle : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionSerialisationArticle, EExceptionNet)
};
class EExceptionDeserialisationArticle : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionDeserialisationArticle, EExceptionNet)
};

// A file cannot be locked; the result's text is the message to show.
class EExceptionVerrouillageFichier : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionVerrouillageFichier, EExceptionNet)
};

// The check after reading failed.
class EExceptionControlePostLecture : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionControlePostLecture, EExceptionNet)
};

// Marks the errors after which the server must stop: a component that meets
// one while treating a received order raises it again instead of swallowing it.
struct IArretServeurNecessaire : virtual IInterface {
    ORVO_GUID("{511D0675-E0BC-4961-9430-12E78C7B8C2E}")
};

class EExceptionArretServeurNecessaire : public EExceptionNet, public virtual IArretServeurNecessaire {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionArretServeurNecessaire, EExceptionNet)

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IArretServeurNecessaire>(this, iid, obj) || EExceptionNet::ChercherInterface(iid, obj);
    }
};

// Declares the classes with their factories, so that a process reads them
// before it writes any.
void DeclarerExceptionsNet();
// Their names on the wire (asking declares nothing).
QStringList NomsClassesExceptionsNet();
