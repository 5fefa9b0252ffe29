/*
 * Implements the common life of a network order: choosing a behaviour, treating in place, and
 * writing or reading the request and reply parts. Executer sets Synchrone for one call and hands
 * the order to the behaviour, which either calls ExecuterLocalement here or sends the order. On
 * the receiving side, DeserialiserRequete restores Synchrone and the request parameters. Request
 * and reply share one loop over the parameters, filtered by a member pointer to
 * ParametreDansRequete or ParametreDansReponse, so subclasses choose what travels.
 */
#include "Donnees/Ordres/OrdreReseau.h"

TOrdreReseau::TOrdreReseau(bool libererAZero) : TSerializable(libererAZero) {}

TOrdreReseau::TOrdreReseau(const Ref<IInterlocuteur>& interlocuteur)
    : TSerializable(false), FInterlocuteur(interlocuteur) {}

bool TOrdreReseau::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IComportementLocal, IFSModeReponse, IFSModeRequete>(this, iid, obj) ||
           TSerializable::ChercherInterface(iid, obj);
}

// Parameter 0 holds the result; an interface stored there that is not an IResultat reads as nil.
Ref<IResultat> TOrdreReseau::GetResultatTraiter() const { return Supports<IResultat>(GetParametreInterface(0)); }

void TOrdreReseau::SetResultatTraiter(const Ref<IResultat>& resultat) { SetParametreInterface(0, resultat); }

// ---- execution

Ref<IResultat> TOrdreReseau::Executer(TComportementCS* comportement, qint32 autorisationsSpeciales) {
    // An explicit behaviour wins over the party's default; for example, the composite command
    // passes the local one, which bypasses its sub-commands' parties.
    if (!comportement && FInterlocuteur) comportement = FInterlocuteur->GetComportement();
    if (!comportement) return nullptr;
    // This guard holds a reference to FSynchrone, and its destructor runs both on return and
    // during unwinding.
    struct TRestauration {
        bool& Synchrone;
        const bool Precedent;
        ~TRestauration() { Synchrone = Precedent; }
    } restauration{FSynchrone, FSynchrone};
    // For example, a command (ReponseAttendue false) run asynchronously sends Synchrone false,
    // while the same command run synchronously sends true.
    FSynchrone = FReponseAttendue || comportement == TComportementSynchrone::Instance();
    return comportement->Executer(*this, FInterlocuteur.get(), autorisationsSpeciales);
}

Ref<IResultat> TOrdreReseau::ExecuterLocalement() {
    AvantTraiter();
    Ref<IResultat> resultat = Traiter();
    // The result is stored before ApresTraiter, so that hook and a later reply see it.
    SetResultatTraiter(resultat);
    ApresTraiter();
    return resultat;
}

void TOrdreReseau::Finaliser(Ref<IResultat>& resultat) { resultat = nullptr; }

// ---- request and reply

void TOrdreReseau::SerialiserParametres(IFormatter* formatter, TCustomFormatSerialisation& format,
                                        bool (TOrdreReseau::*retenir)(qint32)) {
    const ICustomParametres& parametres = Parametres();
    for (qint32 i = 0; i < parametres.size(); ++i)
        if ((this->*retenir)(i)) format.Serialiser(parametres[i].get(), formatter);
}

void TOrdreReseau::DeserialiserParametres(IFormatter* formatter, TCustomFormatSerialisation& format,
                                          bool (TOrdreReseau::*retenir)(qint32)) {
    const ICustomParametres& parametres = Parametres();
    // The loop stops as soon as the formatter reports a failed read, so the remaining parameters
    // keep their values.
    for (qint32 i = 0; i < parametres.size() && LectureReussie(formatter); ++i)
        if ((this->*retenir)(i)) format.Deserialiser(parametres[i].get(), formatter);
}

void TOrdreReseau::SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    formatter->WriteBoolean(FSynchrone);
    SerialiserParametres(formatter, format, &TOrdreReseau::ParametreDansRequete);
}

void TOrdreReseau::DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    bool synchrone = false;
    // A failed read leaves Synchrone and every parameter untouched.
    if (formatter->ReadBoolean(synchrone) < 0) return;
    FSynchrone = synchrone;
    DeserialiserParametres(formatter, format, &TOrdreReseau::ParametreDansRequete);
}

void TOrdreReseau::SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) {
    SerialiserParametres(formatter, format, &TOrdreReseau::ParametreDansReponse);
}

void TOrdreReseau::DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) {
    DeserialiserParametres(formatter, format, &TOrdreReseau::ParametreDansReponse);
}
