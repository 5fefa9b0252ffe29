/*
 * A parameter description passes nearly all value work to its serialiser, a list owns a method's
 * or record's descriptions in order, and a dictionary indexes descriptions by full name. A
 * description adds its name, frame offset and mode, the FSansLiberation mask on freeing requests,
 * and a check that a frame argument has the serialiser's bound type. Lists resolve dotted names by
 * walking into sub-parameters through each serialiser, and register whole trees into the
 * dictionary. Description and list each write their fields in a fixed order that their
 * Deserialiser reads back in the same order.
 */
#include "Objets/ParametresInvocation/InfoParametre.h"

#include "Objets/ParametresInvocation/CadreAppel.h"
#include "Objets/Serialisation/CustomFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Plateforme/Rtl/Chaines.h"
#include "Plateforme/Rtl/Format.h"

ORVO_CHAINE_RESSOURCE(InfoParametre, SansSerialisateur_S, u"Le paramètre %s n'a pas de sérialiseur.")
ORVO_CHAINE_RESSOURCE(InfoParametre, ArgumentIncompatible_SSS,
                      u"Le paramètre %s attend une valeur de type %s ; le cadre d'appel lui donne le type %s.")

// ---- TInfoParametreServiceInvocable

TInfoParametreServiceInvocable::TInfoParametreServiceInvocable(const QString& nom, const QString& nomComplet,
                                                               qint32 offset, quint8 mode)
    : TObjetInterfacable(false), FNom(nom), FNomComplet(nomComplet), FOffset(offset), FMode(mode) {}

// This class's own two interfaces are tried first; only then does the base lookup answer.
bool TInfoParametreServiceInvocable::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IFSComplet, IFSTraceInfoInvocation>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

// Every forwarding method below goes through this, so a description without a serialiser raises
// with its full name instead of dereferencing null.
ISerialisateurParametre& TInfoParametreServiceInvocable::Serialisateur() const {
    if (!FSerialisateur) throw Exception(Format(InfoParametre_RS_SansSerialisateur_S.Texte(), {FNomComplet}));
    return *FSerialisateur;
}

void* TInfoParametreServiceInvocable::GetAdresseValeur(const TCadreAppel& cadre) const {
    const TArgumentAppel& argument = cadre.Argument(*this);
    // Values are handled by their C++ type: the argument must be of the type
    // the serialiser is bound to.
    const PTypeInfo attendu = FSerialisateur ? FSerialisateur->GetTypeLie() : nullptr;
    // Type infos are compared by identity. An unbound serialiser gives nullptr, so the test fails
    // and the message shows "?" for the expected type.
    if (!attendu || argument.Type != attendu) {
        const auto nom = [](PTypeInfo type) { return type ? type->Nom : QStringLiteral("?"); };
        throw EInvalidCast(
            Format(InfoParametre_RS_ArgumentIncompatible_SSS.Texte(), {FNomComplet, nom(attendu), nom(argument.Type)}));
    }
    return argument.Adresse;
}

void TInfoParametreServiceInvocable::SetPointeurValeur(TCadreAppel& cadre, void* pointeur) const {
    // An unbound serialiser passes nullptr as the type, unlike GetAdresseValeur, which raises in
    // that case.
    cadre.Placer(*this, pointeur, FSerialisateur ? FSerialisateur->GetTypeLie() : nullptr);
}

TInfoParametreServiceInvocable* TInfoParametreServiceInvocable::GetSousParametre(const QString& nom) {
    // Without a serialiser a parameter has no sub-parameters, so a dotted name under it resolves
    // to nullptr.
    return FSerialisateur ? FSerialisateur->GetSousParametre(nom) : nullptr;
}

void TInfoParametreServiceInvocable::DeclarerParametres(TInfosParametresParNomComplet& dictionnaire) {
    // The description registers before its sub-parameters, so a duplicate raises at the first
    // clash in that order. A description without a serialiser registers only itself and does not
    // raise.
    dictionnaire.EnregistrerParametre(*this);
    if (FSerialisateur) FSerialisateur->DeclarerParametres(dictionnaire);
}

void TInfoParametreServiceInvocable::LierType(PTypeInfo type) { Serialisateur().LierType(type); }

Possede<TConteneurParametre> TInfoParametreServiceInvocable::CreerConteneur(TGestionnaireConteneurs& gestionnaire) {
    // The container is named with the short name FNom, not the full dotted name.
    return Serialisateur().CreerConteneur(gestionnaire, FNom);
}

void TInfoParametreServiceInvocable::ReinitialiserConteneur(TConteneurParametre& conteneur, bool liberer) {
    // FSansLiberation masks the request: liberer true with FSansLiberation true reaches the
    // serialiser as false. CopierValeur and ViderValeur apply the same mask.
    Serialisateur().ReinitialiserConteneur(conteneur, liberer && !FSansLiberation);
}

void TInfoParametreServiceInvocable::ExtraireDuCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) {
    Serialisateur().ExtraireDuCadre(cadre, mot, conteneur);
}

void TInfoParametreServiceInvocable::RestituerDansCadre(TCadreAppel& cadre, quint32 mot,
                                                        TConteneurParametre& conteneur) {
    Serialisateur().RestituerDansCadre(cadre, mot, conteneur);
}

void TInfoParametreServiceInvocable::CopierValeur(const void* source, void* destination, bool liberer) {
    Serialisateur().CopierValeur(source, destination, liberer && !FSansLiberation);
}

void TInfoParametreServiceInvocable::ViderValeur(void* valeur, bool liberer) {
    Serialisateur().ViderValeur(valeur, liberer && !FSansLiberation);
}

qint32 TInfoParametreServiceInvocable::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                    bool contenuSeul) {
    return Serialisateur().EcrireValeur(conteneur, formatter, contenuSeul);
}

qint32 TInfoParametreServiceInvocable::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                  bool contenuSeul) {
    return Serialisateur().LireValeur(conteneur, formatter, contenuSeul);
}

qint32 TInfoParametreServiceInvocable::GetTaille() { return Serialisateur().GetTaille(); }

// Widened to 64 bits so the +3 cannot overflow. For example, size 5 gives (5+3)/4*4 = 8, 8 stays
// 8, and 0 stays 0.
qint32 TInfoParametreServiceInvocable::GetTailleAlignee() { return qint32((qint64(GetTaille()) + 3) / 4 * 4); }

qint32 TInfoParametreServiceInvocable::GetTailleMinimale(bool contenuSeul) {
    return Serialisateur().GetTailleMinimale(contenuSeul);
}

void TInfoParametreServiceInvocable::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The write order must match the read order in Deserialiser.
    formatter->WriteString(FNom);
    formatter->WriteString(FNomComplet);
    formatter->WriteInteger(FOffset);
    formatter->WriteByte(FMode);
    formatter->WriteInterface(FSerialisateur.get(), format);
}

void TInfoParametreServiceInvocable::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    QString nom;
    QString nomComplet;
    qint32 offset = 0;
    quint8 mode = 0;
    // Reads go into locals, so a failed read leaves the description as it was.
    if (formatter->ReadString(nom) < 0 || formatter->ReadString(nomComplet) < 0 || formatter->ReadInteger(offset) < 0 ||
        formatter->ReadByte(mode) < 0)
        return;
    Ref<IInterface> lu = formatter->ReadInterface(format);
    // Nothing is committed unless the formatter still reports success after the serialiser object
    // is read.
    if (!LectureReussie(formatter)) return;
    Ref<ISerialisateurParametre> serialisateur = Supports<ISerialisateurParametre>(lu);
    // A read object that is not a serialiser goes to AbandonnerObjetLu, and FSerialisateur becomes
    // null below.
    if (!serialisateur) AbandonnerObjetLu(std::move(lu));
    FNom = nom;
    FNomComplet = nomComplet;
    FOffset = offset;
    FMode = mode;
    FSerialisateur = serialisateur;
}

void TInfoParametreServiceInvocable::TracerInvocation(IFormatter* formatter) {
    TracerBloc(formatter, QStringLiteral("Classe"), [&] { formatter->WriteString(ClassName()); });
    TracerBloc(formatter, QStringLiteral("Nom"), [&] { formatter->WriteString(FNom); });
    // Worked cases: mode 2 or 0 has no bit 0 and traces "OUT"; 5 (sent by address) traces "CONST";
    // 7 traces "VAR". Only 1 and 3 skip the block, so the by-address bit alone forces a "Mode"
    // block.
    if (FMode != ModeEnvoye && FMode != (ModeEnvoye | ModeRetourne)) {
        const QString mode = !(FMode & ModeEnvoye) ? QStringLiteral("OUT")
                             : (FMode & ModeRetourne) ? QStringLiteral("VAR")
                                                      : QStringLiteral("CONST");
        TracerBloc(formatter, QStringLiteral("Mode"), [&] { formatter->WriteString(mode); });
    }
    TracerBloc(formatter, QStringLiteral("Serialisateur"), [&] {
        // With no serialiser, or one without the trace interface, the "Serialisateur" block is
        // written empty.
        if (const Ref<IFSTraceInfoInvocation> trace = Supports<IFSTraceInfoInvocation>(FSerialisateur))
            trace->TracerInvocation(formatter);
    });
}

// ---- TListeInfoParametresServiceInvocable

bool TListeInfoParametresServiceInvocable::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IFSComplet, IFSTraceInfoInvocation>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

void TListeInfoParametresServiceInvocable::SetNombre(qint32 nombre) {
    // A negative count is treated as 0. Shrinking destroys the descriptions past n; growing
    // appends descriptions that have no serialiser.
    const size_t n = size_t(qMax(nombre, 0));
    if (FParametres.size() > n) FParametres.resize(n);
    while (FParametres.size() < n) FParametres.emplace_back(Creer<TInfoParametreServiceInvocable>());
}

TInfoParametreServiceInvocable& TListeInfoParametresServiceInvocable::GetParametre(qint32 indice) const {
    if (indice < 0 || size_t(indice) >= FParametres.size()) throw EListError(MessagesRtl::IndiceHorsLimites(indice));
    return *FParametres[size_t(indice)];
}

TInfoParametreServiceInvocable* TListeInfoParametresServiceInvocable::ChercherParNomComplet(const QString& nom) const {
    // For "Param.Champ.Sous", the first part is "Param" and "Champ.Sous" goes to that parameter's
    // GetSousParametre. Only the first parameter whose name matches is tried; if its sub-lookup
    // fails, the result is nullptr even when a later one matches.
    const qsizetype point = nom.indexOf(u'.');
    const QString premier = point < 0 ? nom : nom.left(point);
    for (const auto& parametre : FParametres)
        if (ComparerTextesFrancais(parametre->FNom, premier, false) == 0)
            return point < 0 ? parametre.get() : parametre->GetSousParametre(nom.mid(point + 1));
    return nullptr;
}

void TListeInfoParametresServiceInvocable::DeclarerParametres(TInfosParametresParNomComplet& dictionnaire) {
    for (const auto& parametre : FParametres) parametre->DeclarerParametres(dictionnaire);
}

void TListeInfoParametresServiceInvocable::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    formatter->WriteInteger(GetNombre());
    for (const auto& parametre : FParametres) parametre->Serialiser(formatter, format);
}

void TListeInfoParametresServiceInvocable::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    qint32 nombre = 0;
    // The count is checked against TailleMinimaleFil (17 bytes per description) before SetNombre
    // allocates that many.
    if (formatter->ReadInteger(nombre) < 0) return;
    formatter->VerifierNombreLu(nombre, TInfoParametreServiceInvocable::TailleMinimaleFil);
    SetNombre(nombre);
    for (const auto& parametre : FParametres) {
        // On a failed read the loop stops, and descriptions not yet read stay as SetNombre left
        // them (new ones have no serialiser).
        if (!LectureReussie(formatter)) return;
        parametre->Deserialiser(formatter, format);
    }
}

void TListeInfoParametresServiceInvocable::TracerInvocation(IFormatter* formatter) {
    for (const auto& parametre : FParametres)
        TracerBloc(formatter, QStringLiteral("Parametre"), [&] { parametre->TracerInvocation(formatter); });
}

// ---- TInfosParametresParNomComplet

void TInfosParametresParNomComplet::EnregistrerParametre(TInfoParametreServiceInvocable& parametre) {
    // Keys are exact QHash matches, case-sensitive, unlike ChercherParNomComplet. Only a pointer
    // is stored, so the description must outlive the dictionary.
    if (FParametres.contains(parametre.FNomComplet)) throw EListError(MessagesRtl::DoublonsNonAutorises());
    FParametres.insert(parametre.FNomComplet, &parametre);
}
