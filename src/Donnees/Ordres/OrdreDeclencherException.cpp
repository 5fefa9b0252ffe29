/*
 * Builds, transmits and re-raises the command that carries an exception. The constructor stores a
 * serialisable copy of the exception. The request and reply parts both append the same exception
 * object after the base part, and reading replaces it. Traiter and Finaliser raise it again, and
 * ReponseException serialises a fresh order in reply form into bytes alongside its class name.
 */
#include "Donnees/Ordres/OrdreDeclencherException.h"

#include "Donnees/Ordres/FormatsOrdres.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Plateforme/Rtl/Flux.h"

namespace {

// A copy of its own class when it can travel, else its message in one that can.
Possede<EExceptionSerialisable> CopieSerialisable(const Exception& exception) {
    // Cloner keeps the dynamic class. If the clone is serialisable, its ownership is transferred;
    // otherwise copie frees it on leaving scope and only the message is kept.
    Possede<Exception> copie(exception.Cloner());
    if (auto* serialisable = dynamic_cast<EExceptionSerialisable*>(copie.get())) {
        copie.release();
        return Possede<EExceptionSerialisable>(serialisable);
    }
    return Possede<EExceptionSerialisable>(new EExceptionSerialisable(exception.Message()));
}

}  // namespace

TOrdreDeclencherException::TOrdreDeclencherException(const Exception& exception,
                                                     const Ref<IInterlocuteur>& interlocuteur)
    : TCommandeReseau(interlocuteur), FException(CopieSerialisable(exception)) {}

void TOrdreDeclencherException::Declencher() const {
    // When no exception is held, for example after a failed read, nothing is raised and Traiter
    // returns nil.
    if (FException) FException->Relancer();
}

Ref<IResultat> TOrdreDeclencherException::Traiter() {
    Declencher();
    return nullptr;
}

void TOrdreDeclencherException::Finaliser(Ref<IResultat>& resultat) {
    // The result is cleared before raising, so it ends up nil whether or not an exception is held.
    resultat = nullptr;
    Declencher();
}

void TOrdreDeclencherException::EcrireException(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The cast to IFSComplet is what makes the exception travel in its complete form.
    formatter->WriteInterface(static_cast<IFSComplet*>(FException.get()), format);
}

void TOrdreDeclencherException::LireException(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The previous exception is dropped before reading, so a failed or short read leaves none.
    FException.reset();
    if (!LectureReussie(formatter)) return;
    Possede<TObject> lu = formatter->ReadObject(format);
    if (!LectureReussie(formatter)) return;
    auto* exception = dynamic_cast<EExceptionSerialisable*>(lu.get());
    if (!exception) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    // Ownership passes to FException only once the type is checked; otherwise lu frees the object.
    lu.release();
    FException.reset(exception);
}

void TOrdreDeclencherException::SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeReseau::SerialiserRequete(formatter, format);
    EcrireException(formatter, format);
}

void TOrdreDeclencherException::DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeReseau::DeserialiserRequete(formatter, format);
    LireException(formatter, format);
}

void TOrdreDeclencherException::SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeReseau::SerialiserReponse(formatter, format);
    EcrireException(formatter, format);
}

void TOrdreDeclencherException::DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeReseau::DeserialiserReponse(formatter, format);
    LireException(formatter, format);
}

void DeclarerOrdreDeclencherException() { TOrdreDeclencherException::DeclarerMetaInfoClasse(); }

TypeReponseException ReponseException(const Exception& exception, const Ref<IInterlocuteur>& interlocuteur) {
    const Possede<TOrdreDeclencherException> ordre(Creer<TOrdreDeclencherException>(exception, interlocuteur));
    const Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    // The party's communicating object becomes the formatter's context, so values are written as
    // exchanged with that party; without a party, no context is set.
    if (interlocuteur) formatter->SetContexte(interlocuteur->GetCommuniquant().get());
    formatter->WriteInterface(ordre.get(), TFSModeReponse::Instance());
    // The bytes are taken from the formatter's stream, treated as a TMemoryStream, while the order
    // and the formatter are still alive.
    return {ordre->ClassName(), static_cast<TMemoryStream*>(formatter->GetStream())->Bytes()};
}
