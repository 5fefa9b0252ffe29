/*
 * Describes one service as a row of method slots: 0 to 2 are reserved for QueryInterface, _AddRef
 * and _Release, and 3 onward hold the service's methods, each with a refused flag. A proxy is
 * either filled from a local declaration, with 32-bit offsets computed here, or read from a peer's
 * stream and then bound slot by slot to the local declaration in ConstruireInterface. On the
 * calling side the concentrator's Distribuer reaches Appeler, which writes sent parameters,
 * invokes and reads the returned ones. On the serving side Invoquer reads the arguments, runs the
 * declaration's Executer and writes the returned values. Both sides walk parameters in matching
 * directions, so their streams line up.
 */
#include "Donnees/Invocation/ProxyGenerique.h"

#include "Donnees/Invocation/LiaisonMethode.h"
#include "Objets/ParametresInvocation/CreationSerialisateur.h"
#include "Objets/ParametresInvocation/Disposition32.h"
#include "Objets/ParametresInvocation/GestionnaireConteneurs.h"
#include "Objets/ParametresInvocation/SerialisateurParametre.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Services/JournauxEvenements.h"

#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/Rtl/Format.h"

namespace {

// Used for every number that cannot be called: out of range, reserved or refused.
[[noreturn]] void RefuserIndice(qint32 numero) {
    throw Exception(Format(ProxyGenerique_RS_IndiceMethodeInvalide_D.Texte(), {numero}));
}

// The content is written and the position rewound to 0, so a formatter made with bytes reads them
// from the start, and one made without them is empty and ready for writing; errors raise
// exceptions.
Possede<TBinaryFormatter> Formatter(IContexteSerialisation* contexte, const QByteArray& contenu = {}) {
    Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    formatter->SetContexte(contexte);
    formatter->GetStream()->Write(contenu.constData(), contenu.size());
    formatter->GetStream()->SetPosition(0);
    return formatter;
}

// The cast requires the formatter's stream to be a TMemoryStream.
QByteArray Octets(TBinaryFormatter& formatter) { return static_cast<TMemoryStream*>(formatter.GetStream())->Bytes(); }

// Bytes left unread are no part of the call: refused.
void VerifierFin(TBinaryFormatter& formatter) {
    // For example, a 20-byte stream read up to 16 leaves 4, which refuses the call.
    const qint64 reste = formatter.GetStream()->Size() - formatter.GetStream()->Position();
    if (reste != 0) throw Exception(Format(ProxyGenerique_RS_DonneesEnTrop_D.Texte(), {qint32(reste)}));
}

// The containers of one call, emptied last to first on every exit. The
// serving side frees the objects its values hold (read from the call, or
// made by the service for the reply); the calling side's belong to the
// caller.
class TConteneursAppel {
public:
    TConteneursAppel(TListeInfoParametresServiceInvocable& parametres, bool liberer)
        : FParametres(parametres), FLiberer(liberer) {
        // Every parameter's container exists from the start, so operator[] and the destructor find
        // the same ones.
        for (qint32 i = 0; i < parametres.GetNombre(); ++i) FGestionnaire.GetOrCreate(parametres.GetParametre(i));
    }
    ~TConteneursAppel() {
        for (qint32 i = FParametres.GetNombre() - 1; i >= 0; --i) {
            // Exceptions are swallowed so the destructor never throws while a call is unwinding,
            // and every remaining container is still reset.
            try {
                TInfoParametreServiceInvocable& parametre = FParametres.GetParametre(i);
                parametre.ReinitialiserConteneur(FGestionnaire.GetOrCreate(parametre), FLiberer);
            } catch (...) {
            }
        }
    }
    TConteneursAppel(const TConteneursAppel&) = delete;
    TConteneursAppel& operator=(const TConteneursAppel&) = delete;

    TConteneurParametre& operator[](qint32 i) { return FGestionnaire.GetOrCreate(FParametres.GetParametre(i)); }

private:
    TListeInfoParametresServiceInvocable& FParametres;
    bool FLiberer;
    TGestionnaireConteneurs FGestionnaire;
};

// Whether a result of the type comes back in a register in the 32-bit
// convention; any other comes back through a hidden out parameter.
bool ResultatEnRegistre(PTypeInfo type) {
    // A record or set of 4 bytes or less comes back in a register and one of 8 bytes does not;
    // kinds not listed fall to the default.
    switch (type->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkInt64:
    case tkFloat:
    case tkClass:
    case tkClassRef:
    case tkPointer:
    case tkProcedure: return true;
    case tkSet:
    case tkRecord: return Taille32(type) <= 4;
    default: return false;
    }
}

quint8 ModeParametre(const TDeclarationParametre& declaration) {
    switch (declaration.Mode) {
    case MD_Valeur: return 1;
    case MD_Var: return 7;
    // A const parameter gets 1 when it is an open array or fits in 4 bytes, and 5 otherwise: a
    // const Integer gives 1, a const 8-byte record gives 5.
    case MD_Const: return declaration.TableauOuvert || Taille32(declaration.Type) <= 4 ? 1 : 5;
    case MD_Out: return 6;
    }
    // Reached only for a mode outside the four cases, which gives 0.
    return 0;
}

Ref<ISerialisateurParametre> Serialisateur(const QString& nom, PTypeInfo type, bool tableauOuvert,
                                           TInfosADeclarer& aDeclarer) {
    // Open arrays take their own serialiser; either kind may add to aDeclarer the classes whose
    // meta information is built afterwards.
    Ref<ISerialisateurParametre> serialisateur = tableauOuvert
                                                     ? CreerSerialisateurTableauOuvert(nom, type, true, &aDeclarer)
                                                     : CreerSerialisateurParametre(nom, type, false, &aDeclarer);
    if (!serialisateur)
        throw Exception(Format(SerialisateurParametre_RS_AucunSerialisateur_SS.Texte(), {nom, type->Nom}));
    return serialisateur;
}

void Decrire(TInfoParametreServiceInvocable& parametre, const QString& nom, quint8 mode,
             const Ref<ISerialisateurParametre>& serialisateur) {
    // Short and full names are the same here.
    parametre.FNom = parametre.FNomComplet = nom;
    parametre.FMode = mode;
    parametre.SetSerialisateur(serialisateur);
}

void DecrireMethode(TInfoMethodeServiceInvocable& methode, const TDeclarationMethode& declaration,
                    TInfosADeclarer& aDeclarer) {
    methode.FNom = declaration.Nom;
    TListeInfoParametresServiceInvocable& parametres = methode.Parametres();
    const bool avecResultat = declaration.TypeResultat != nullptr;
    // The result, when there is one, takes slot 0, and the declared parameters follow in order.
    const bool registre = avecResultat && ResultatEnRegistre(declaration.TypeResultat);
    parametres.SetNombre(qint32(avecResultat) + qint32(declaration.Parametres.size()));
    qint32 offset = 8;
    const auto placer = [&](TInfoParametreServiceInvocable& parametre) {
        parametre.FOffset = offset;
        // A by-address parameter takes 4 bytes whatever its type, and any other takes its aligned
        // size. For example, an Integer followed by a var record run from offset 8 to 16 if the
        // Integer's aligned size is 4, giving 12 bytes of arguments.
        offset += parametre.FMode & TInfoParametreServiceInvocable::ModeParAdresse ? 4 : parametre.GetTailleAlignee();
    };
    qint32 k = 0;
    if (avecResultat) {
        TInfoParametreServiceInvocable& resultat = parametres.GetParametre(k++);
        const QString nom = QStringLiteral("Result");
        // A register result has mode 2 and no offset; any other has mode 6 and is placed first,
        // before the declared parameters.
        Decrire(resultat, nom, registre ? 2 : 6, Serialisateur(nom, declaration.TypeResultat, false, aDeclarer));
        if (!registre) placer(resultat);
    }
    for (const TDeclarationParametre& p : declaration.Parametres) {
        TInfoParametreServiceInvocable& parametre = parametres.GetParametre(k++);
        Decrire(parametre, p.Nom, ModeParametre(p), Serialisateur(p.Nom, p.Type, p.TableauOuvert, aDeclarer));
        placer(parametre);
    }
    methode.FResultatRegistre = registre;
    methode.FTailleArguments = quint16(offset - 8 + 4);  // and the object pointer
}

// Registers the parameters by full name and resolves what refers to
// another: why the descriptions cannot be resolved, empty when they can.
// A serialiser that names what this side does not hold takes no value.
QString Resoudre(TInfoMethodeServiceInvocable& methode) {
    try {
        TListeInfoParametresServiceInvocable& parametres = methode.Parametres();
        TInfosParametresParNomComplet dictionnaire;
        // All parameters are registered before any is resolved, so one may refer to a later one.
        parametres.DeclarerParametres(dictionnaire);
        for (qint32 i = 0; i < parametres.GetNombre(); ++i) {
            const Ref<ISerialisateurParametre>& serialisateur = parametres.GetParametre(i).GetSerialisateur();
            // The first parameter without a serialiser, or with an unresolved reference, ends the
            // check with its reason.
            if (!serialisateur) return LiaisonMethode_RS_SansSerialiseur.Texte();
            const auto* simple = dynamic_cast<const TSerialisateurParametre*>(serialisateur.get());
            if (simple && !simple->NonResolu().isEmpty()) return simple->NonResolu();
            serialisateur->ResoudreParametres(dictionnaire);
        }
        return {};
    } catch (const Exception& e) {
        return e.Message();
    }
}

// Once per binding of a peer's proxy, never per call: the journal says
// which operations of the service will be refused, and which were bound
// under other names.
void JournaliserLiaison(const TDeclarationInterface& declaration, qint32 numero, const TLiaisonMethode& liaison) {
    Ref<IJournauxEvenements> journaux;
    // Nothing is logged when the binding is clean or no journal service is available.
    if ((liaison.Refus.isEmpty() && liaison.NomsDifferents.isEmpty()) || !TryGetJournauxEvenements(journaux)) return;
    // Declarations number their methods from 0, while proxy slots start at 3.
    const QString methode = declaration.Methodes[numero - 3].Nom;
    // A refusal is logged as an error and hides any name differences; names alone give a warning.
    if (!liaison.Refus.isEmpty())
        journaux->AjouterEvenement(
            ProxyGenerique_RS_CategorieJournal.Texte(), I_JournalEvenements_RS_PrioriteErreur.Texte(),
            Format(ProxyGenerique_RS_OperationRefusee_SDS.Texte(), {declaration.Nom, numero, methode}), liaison.Refus, 1);
    else
        journaux->AjouterEvenement(
            ProxyGenerique_RS_CategorieJournal.Texte(), I_JournalEvenements_RS_PrioriteWarning.Texte(),
            Format(ProxyGenerique_RS_NomsDifferents_SDS.Texte(), {declaration.Nom, numero, methode}),
            liaison.NomsDifferents.join(QStringLiteral(" ; ")), 1);
}

}  // namespace

// ---- concentrators

TConcentrateurDInterface::TConcentrateurDInterface(const TGUID& iid, IInterface* conteneur)
    : TObjetInterfacable(conteneur, false), FIID(iid) {}

// The base serves no number at all.
void TConcentrateurDInterface::Distribuer(qint32 numero, TCadreAppel&) { RefuserIndice(numero); }

TConcentrateurServiceInvocable::TConcentrateurServiceInvocable(TProxyGeneriqueServiceInvocable& proxy)
    : TConcentrateurDInterface(proxy.GetGUID(), static_cast<IInterface*>(&proxy)), FProxy(proxy) {}

void TConcentrateurServiceInvocable::Distribuer(qint32 numero, TCadreAppel& cadre) {
    // The base throws for 0 to 2, so only service slots reach Appeler.
    if (numero <= 2) TConcentrateurDInterface::Distribuer(numero, cadre);
    FProxy.Appeler(numero, cadre);
}

// ---- the proxy

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable(bool libererAZero)
    : TProxyServiceInvocable(libererAZero) {}

TProxyGeneriqueServiceInvocable::~TProxyGeneriqueServiceInvocable() = default;

bool TProxyGeneriqueServiceInvocable::ChercherInterface(const TGUID& iid, void** obj) {
    if (TProxyServiceInvocable::ChercherInterface(iid, obj)) return true;
    // The service's own GUID is answered by the concentrator, when there is one.
    return FConcentrateur && iid == GetGUID() && FConcentrateur->DonnerInterface(obj);
}

void TProxyGeneriqueServiceInvocable::SetNombreMethodes(qint32 nombre) {
    // A negative count gives 0. Existing descriptions and flags are kept, and new slots get fresh
    // descriptions and false flags, which is why callers set 0 first to start afresh.
    nombre = qMax(nombre, 0);
    FMethodes.resize(nombre);
    for (auto& methode : FMethodes)
        if (!methode) methode.reset(Creer<TInfoMethodeServiceInvocable>());
    FRefusees.resize(nombre, false);
}

TInfoMethodeServiceInvocable& TProxyGeneriqueServiceInvocable::GetMethode(qint32 numero) const {
    // Reserved slots are reachable here, unlike through MethodeAppelable.
    if (numero < 0 || numero >= GetNombreMethodes()) RefuserIndice(numero);
    return *FMethodes[numero];
}

TInfoMethodeServiceInvocable& TProxyGeneriqueServiceInvocable::MethodeAppelable(qint32 numero) const {
    // Refuses the reserved slots, numbers past the end and refused slots.
    if (numero <= 2 || numero >= GetNombreMethodes() || FRefusees[numero]) RefuserIndice(numero);
    return *FMethodes[numero];
}

void TProxyGeneriqueServiceInvocable::RemplirDepuisDeclaration(const TDeclarationInterface& declaration) {
    SetGUID(declaration.IID);
    FNomService = declaration.Nom;
    SetNombreMethodes(0);
    SetNombreMethodes(3 + qint32(declaration.Methodes.size()));
    // Reserved slots get only a name and an argument size, and they are never callable.
    FMethodes[0] = Possede<TInfoMethodeServiceInvocable>(
        Creer<TInfoMethodeServiceInvocable>(QStringLiteral("QueryInterface"), quint16(12)));
    FMethodes[1] =
        Possede<TInfoMethodeServiceInvocable>(Creer<TInfoMethodeServiceInvocable>(QStringLiteral("_AddRef"), quint16(4)));
    FMethodes[2] = Possede<TInfoMethodeServiceInvocable>(
        Creer<TInfoMethodeServiceInvocable>(QStringLiteral("_Release"), quint16(4)));
    const Possede<TInfosADeclarer> aDeclarer(Creer<TInfosADeclarer>());
    for (qsizetype i = 0; i < declaration.Methodes.size(); ++i) {
        TInfoMethodeServiceInvocable& methode = *FMethodes[3 + i];
        DecrireMethode(methode, declaration.Methodes[i], *aDeclarer);
        // A method is refused when its declaration has no Executer or its descriptions do not
        // resolve.
        FRefusees[3 + i] = !declaration.Methodes[i].Executer || !Resoudre(methode).isEmpty();
    }
    {
        // Meta information for the classes met while building serialisers is created under the
        // meta-info lock.
        const TVerrouMetaInfo verrou;
        for (TClass classe : aDeclarer->Classes()) TSingletonMetaInfo::GetMetaInfoClasse(classe);
    }
    // Only the address is kept, so the declaration must outlive the proxy.
    FDeclaration = &declaration;
    FConcentrateur.reset();
    if (declaration.CreerConcentrateur) FConcentrateur = declaration.CreerConcentrateur(*this);
}

void TProxyGeneriqueServiceInvocable::ConstruireInterface() {
    // Rebinds a proxy read from the peer: the old concentrator is dropped, the declaration is
    // looked up by GUID and every flag is cleared.
    FConcentrateur.reset();
    FDeclaration = TRegistreInterfacesInvocables::Chercher(GetGUID());
    FRefusees.assign(FMethodes.size(), false);
    if (!FDeclaration) {
        // With no local declaration, a method is refused only when it does not resolve; Appeler
        // then binds types from the frame, and Invoquer refuses every call.
        for (size_t i = 3; i < FMethodes.size(); ++i) FRefusees[i] = !Resoudre(*FMethodes[i]).isEmpty();
        return;
    }
    // Each operation by its number: one that cannot be bound is refused
    // alone, the others serve. Numbers this side does not declare are never
    // called from here.
    const Ref<TProxyGeneriqueServiceInvocable> locale = CreerRef<TProxyGeneriqueServiceInvocable>();
    // A local proxy built from the declaration serves as the reference that each peer method is
    // bound against.
    locale->RemplirDepuisDeclaration(*FDeclaration);
    for (size_t i = 3; i < FMethodes.size(); ++i) {
        const qint32 numero = qint32(i);
        // A number past the local ones, or one refused locally, is refused here too.
        if (numero >= locale->GetNombreMethodes() || locale->FRefusees[i]) {
            FRefusees[i] = true;
            continue;
        }
        TLiaisonMethode liaison = LierMethode(*FMethodes[i], locale->GetMethode(numero));
        // Resolution runs only once the binding has succeeded.
        if (liaison.Refus.isEmpty()) liaison.Refus = Resoudre(*FMethodes[i]);
        FRefusees[i] = !liaison.Refus.isEmpty();
        JournaliserLiaison(*FDeclaration, numero, liaison);
    }
    // Local numbers the peer lacks are logged as absent, never the reserved ones: a peer with 5
    // slots against 7 local ones logs 5 and 6.
    for (qint32 numero = qMax(GetNombreMethodes(), 3); numero < locale->GetNombreMethodes(); ++numero)
        JournaliserLiaison(*FDeclaration, numero, {ProxyGenerique_RS_OperationAbsente.Texte(), {}});
    if (FDeclaration->CreerConcentrateur) FConcentrateur = FDeclaration->CreerConcentrateur(*this);
}

// ---- calling side

void TProxyGeneriqueServiceInvocable::Appeler(qint32 numero, TCadreAppel& cadre) {
    TInfoMethodeServiceInvocable& methode = MethodeAppelable(numero);
    TListeInfoParametresServiceInvocable& parametres = methode.Parametres();
    const qint32 nombre = parametres.GetNombre();
    // Without a declaration, a parameter not yet bound takes its type from the frame's argument.
    if (!FDeclaration)
        for (qint32 i = 0; i < nombre; ++i) {
            TInfoParametreServiceInvocable& parametre = parametres.GetParametre(i);
            if (!parametre.GetSerialisateur()->GetTypeLie()) parametre.LierType(cadre.Argument(parametre).Type);
        }
    // Calling-side containers are reset without freeing, since their objects belong to the caller.
    TConteneursAppel conteneurs(parametres, false);
    const Ref<IInvocateurService> invocateur = GetInvocateur();
    // Without an invoker, the formatters run with no context.
    const Ref<IContexteSerialisation> contexte = invocateur ? invocateur->GetCommuniquant() : nullptr;

    const Possede<TBinaryFormatter> ecriture = Formatter(contexte.get());
    for (qint32 i = 0; i < nombre; ++i) {
        TInfoParametreServiceInvocable& parametre = parametres.GetParametre(i);
        if (!(parametre.FMode & TInfoParametreServiceInvocable::ModeEnvoye)) continue;
        TConteneurParametre& conteneur = conteneurs[i];
        // Each sent value is copied from the frame into its container before being written, in
        // parameter order.
        parametre.ExtraireDuCadre(cadre, 0, conteneur);
        parametre.CopierValeur(parametre.GetAdresseValeur(cadre), conteneur.AdresseValeur(), false);
        parametre.EcrireValeur(conteneur, ecriture.get(), false);
    }

    // Sent through the inherited Invoquer with the method's rights.
    const QByteArray reponse = Invoquer(numero, Octets(*ecriture), methode.FDroits);

    const Possede<TBinaryFormatter> lecture = Formatter(contexte.get(), reponse);
    // Returned values are read last to first, the order in which the serving side writes them.
    for (qint32 i = nombre - 1; i >= 0; --i) {
        TInfoParametreServiceInvocable& parametre = parametres.GetParametre(i);
        if (!(parametre.FMode & TInfoParametreServiceInvocable::ModeRetourne)) continue;
        TConteneurParametre& conteneur = conteneurs[i];
        // The in-out flag is passed to LireValeur just as the serving side passes it to
        // EcrireValeur.
        parametre.LireValeur(conteneur, lecture.get(), parametre.EstEntreeSortie());
        parametre.CopierValeur(conteneur.AdresseValeur(), parametre.GetAdresseValeur(cadre), false);
        parametre.RestituerDansCadre(cadre, 0, conteneur);
    }
    // The check runs after the values are already back in the frame.
    VerifierFin(*lecture);
}

// ---- serving side

QByteArray TProxyGeneriqueServiceInvocable::Invoquer(qint32 numeroMethode, IContexteSerialisation* contexte,
                                                     const QByteArray& arguments) {
    TInfoMethodeServiceInvocable& methode = MethodeAppelable(numeroMethode);
    const qsizetype indice = numeroMethode - 3;
    // Serving needs a local declaration with an Executer for this number.
    if (!FDeclaration || indice >= FDeclaration->Methodes.size() || !FDeclaration->Methodes[indice].Executer)
        RefuserIndice(numeroMethode);
    const Ref<IInterface> service = GetInterfaceService();
    if (!service) throw Exception(Format(ProxyGenerique_RS_ServiceAbsent_S.Texte(), {GetGUID().ToString()}));

    TListeInfoParametresServiceInvocable& parametres = methode.Parametres();
    const qint32 nombre = parametres.GetNombre();
    // Serving-side containers free the objects their values hold.
    TConteneursAppel conteneurs(parametres, true);
    TCadreAppel cadre;
    const Possede<TBinaryFormatter> lecture = Formatter(contexte, arguments);
    for (qint32 i = 0; i < nombre; ++i) {
        TInfoParametreServiceInvocable& parametre = parametres.GetParametre(i);
        TConteneurParametre& conteneur = conteneurs[i];
        // A parameter that is not sent still gets its container's address in the frame, so the
        // service has somewhere to write it.
        if (parametre.FMode & TInfoParametreServiceInvocable::ModeEnvoye)
            parametre.LireValeur(conteneur, lecture.get(), false);
        parametre.SetPointeurValeur(cadre, conteneur.AdresseValeur());
    }
    // Trailing bytes refuse the call before the service runs.
    VerifierFin(*lecture);

    // The Executer gets the service, the frame pointing into the containers, and the parameter
    // descriptions.
    FDeclaration->Methodes[indice].Executer(*service, cadre, parametres);

    const Possede<TBinaryFormatter> ecriture = Formatter(contexte);
    // Written last to first, matching the calling side's reading order.
    for (qint32 i = nombre - 1; i >= 0; --i) {
        TInfoParametreServiceInvocable& parametre = parametres.GetParametre(i);
        if (parametre.FMode & TInfoParametreServiceInvocable::ModeRetourne)
            parametre.EcrireValeur(conteneurs[i], ecriture.get(), parametre.EstEntreeSortie());
    }
    return Octets(*ecriture);
}

// ---- streams and traces

void TProxyGeneriqueServiceInvocable::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TProxyServiceInvocable::Serialiser(formatter, format);
    formatter->WriteString(FNomService);
    // The count includes the reserved slots, each of which is described like the others.
    formatter->WriteInteger(GetNombreMethodes());
    for (const auto& methode : FMethodes) methode->Serialiser(formatter, format);
}

void TProxyGeneriqueServiceInvocable::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TProxyServiceInvocable::Deserialiser(formatter, format);
    QString nom;
    qint32 nombre = 0;
    // A failed read returns early, leaving this proxy's methods as they were.
    if (!LectureReussie(formatter) || formatter->ReadString(nom) < 0 || formatter->ReadInteger(nombre) < 0) return;
    // The count is checked against the minimum wire size of a method description before any slot
    // is made.
    formatter->VerifierNombreLu(nombre, TInfoMethodeServiceInvocable::TailleMinimaleFil);
    // A new description invalidates the previous binding, concentrator and declaration.
    FConcentrateur.reset();
    FDeclaration = nullptr;
    FNomService = nom;
    SetNombreMethodes(0);
    SetNombreMethodes(nombre);
    for (const auto& methode : FMethodes) {
        if (!LectureReussie(formatter)) return;
        methode->Deserialiser(formatter, format);
    }
    // Bound only when the whole stream was read successfully.
    if (LectureReussie(formatter)) ConstruireInterface();
}

void TProxyGeneriqueServiceInvocable::TracerInvocation(IFormatter* formatter) {
    TProxyServiceInvocable::TracerInvocation(formatter);
    TracerBloc(formatter, QStringLiteral("NomService"), [&] { formatter->WriteString(FNomService); });
    TracerBloc(formatter, QStringLiteral("Methodes"), [&] {
        // Reserved slots are left out of the trace.
        for (size_t i = 3; i < FMethodes.size(); ++i)
            TracerBloc(formatter, QStringLiteral("Methode"), [&] { FMethodes[i]->TracerInvocation(formatter); });
    });
}

void DeclarerProxyGenerique() { TProxyGeneriqueServiceInvocable::DeclarerMetaInfoClasse(); }
