/*
 * Carries the fetch of a peer's user base. On the serving side, Traiter writes the service's base
 * into an owned memory stream, and SerialiserReponse sends that stream after the partial flag. On
 * the requesting side, DeserialiserReponse reads the flag and the stream. For an order built to
 * load at the reply, it then loads the base at once and keeps any exception the load raises.
 * ChargerBase, reached through Finaliser, raises that kept exception, or loads the stream itself
 * when no load ran.
 */
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"

#include "Donnees/NetFormat/FluxEmprunte.h"
#include "Donnees/OrdresUtilisateurs/GestionNetBaseUtilisateurs.h"
#include "Objets/Collections/ReserveTas.h"

TCommandeRecupererBaseUtilisateurs::TCommandeRecupererBaseUtilisateurs(bool libererAZero)
    : TCommandeReseauBaseUtilisateurs(libererAZero) {
    // FChargerALaReponse stays false here, so the replies this object reads are never loaded.
    SetReponseAttendue(true);
}

TCommandeRecupererBaseUtilisateurs::TCommandeRecupererBaseUtilisateurs(const Ref<IInterlocuteur>& interlocuteur,
                                                                       bool partielle)
    : TCommandeReseauBaseUtilisateurs(interlocuteur), FPartielle(partielle), FChargerALaReponse(true) {
    SetReponseAttendue(true);
}

Possede<TCommandeRecupererBaseUtilisateurs> TCommandeRecupererBaseUtilisateurs::Nouvelle(bool partielle) {
    return Possede<TCommandeRecupererBaseUtilisateurs>(
        Creer<TCommandeRecupererBaseUtilisateurs>(InterlocuteurBaseUtilisateurs(), partielle));
}

TMemoryStream& TCommandeRecupererBaseUtilisateurs::FluxBase() {
    if (!FFlux) FFlux = std::make_unique<TMemoryStream>();
    return *FFlux;
}

// ---- serving side

Ref<IResultat> TCommandeRecupererBaseUtilisateurs::Traiter() {
    const Ref<IGestionNetBaseUtilisateurs> service = GetGestionNetBaseUtilisateurs();
    // A missing service becomes an error result sent back, not an exception.
    if (!service) return CreerRef<TErreur>(OrdresBaseUtilisateurs_RS_ServiceAbsent.Texte());
    TMemoryStream& flux = FluxBase();
    // Emptied first so a second run does not append to what an earlier one wrote.
    flux.SetSize(0);
    service->EcrireDansFlux(flux, FPartielle);
    return nullptr;
}

// ---- requesting side

void TCommandeRecupererBaseUtilisateurs::Charger(TStream& flux) {
    const Ref<IGestionNetBaseUtilisateurs> service = GetGestionNetBaseUtilisateurs();
    if (!service) return;
    // A whole base read into record tables takes about four bytes of heap
    // per byte of its stream, in small pieces.
    constexpr qint64 kTasParOctetDeFlux = 4;
    // The reserve is four times the stream: a 250,000-byte stream asks for 1,000,000 bytes, held
    // until Charger returns.
    const TReserveTas reserve(flux.Size() * kTasParOctetDeFlux);
    service->LireDepuisFlux(flux, FPartielle);
    // Set only once LireDepuisFlux returns; when it raises, FChargee stays false.
    FChargee = true;
}

void TCommandeRecupererBaseUtilisateurs::ChargerBase() {
    // A load at the reply that raised is raised again here, before any new attempt.
    if (FEchecChargement) FEchecChargement->Relancer();
    // Skipped when the reply already loaded the base; otherwise the kept stream, rewound when the
    // reply was read, is loaded now.
    if (!FChargee) Charger(FluxBase());
}

void TCommandeRecupererBaseUtilisateurs::Finaliser(Ref<IResultat>& resultat) {
    resultat = nullptr;
    ChargerBase();
}

// ---- request and reply

void TCommandeRecupererBaseUtilisateurs::SerialiserRequete(IFormatter* formatter,
                                                           TCustomFormatSerialisation& format) {
    TCommandeReseauBaseUtilisateurs::SerialiserRequete(formatter, format);
    formatter->WriteBoolean(FPartielle);
}

void TCommandeRecupererBaseUtilisateurs::DeserialiserRequete(IFormatter* formatter,
                                                             TCustomFormatSerialisation& format) {
    TCommandeReseauBaseUtilisateurs::DeserialiserRequete(formatter, format);
    if (LectureReussie(formatter)) formatter->ReadBoolean(FPartielle);
}

void TCommandeRecupererBaseUtilisateurs::SerialiserReponse(IFormatter* formatter,
                                                           TCustomFormatSerialisation& format) {
    TCommandeReseauBaseUtilisateurs::SerialiserReponse(formatter, format);
    formatter->WriteBoolean(FPartielle);
    Caster<IBinaryFormatter>(formatter)->EcrireFlux(FluxBase());
}

void TCommandeRecupererBaseUtilisateurs::DeserialiserReponse(IFormatter* formatter,
                                                             TCustomFormatSerialisation& format) {
    TCommandeReseauBaseUtilisateurs::DeserialiserReponse(formatter, format);
    if (!LectureReussie(formatter)) return;
    formatter->ReadBoolean(FPartielle);
    TMemoryStream& flux = FluxBase();
    flux.SetSize(0);
    // Loaded now, the received base is read where it lies in the reply, not
    // copied first; it is kept only when it waits to be loaded later.
    const bool chargerMaintenant = FChargerALaReponse && LectureReussie(formatter) && !GetResultatTraiter() &&
                                   GetGestionNetBaseUtilisateurs();
    // When no in-place stream is given, the reply's stream is copied into FluxBase below.
    Possede<TFluxEmprunte> enPlace = chargerMaintenant ? LireFluxEnPlace(*formatter) : nullptr;
    if (!enPlace && LectureReussie(formatter)) Caster<IBinaryFormatter>(formatter)->LireFlux(flux);
    // Rewound so that a later ChargerBase reads from the start.
    flux.SetPosition(0);
    // No load on the serving side, after a failed read, or when the reply carries an error result.
    if (!FChargerALaReponse || !LectureReussie(formatter) || GetResultatTraiter()) return;
    // A new reply replaces the outcome of any earlier load.
    FEchecChargement.reset();
    FChargee = false;
    try {
        Charger(enPlace ? static_cast<TStream&>(*enPlace) : flux);
    } catch (const Exception& e) {
        // Kept rather than propagated, so reading the reply finishes; ChargerBase raises the
        // clone.
        FEchecChargement.reset(e.Cloner());
    }
}

void DeclarerOrdresBaseUtilisateurs() { TCommandeRecupererBaseUtilisateurs::DeclarerMetaInfoClasse(); }
