/*
 * Compares a method description read from the peer with the local one and fills a TLiaisonMethode
 * with the first reason to refuse and one readable line per differing name. Method-level checks
 * run in order: name, argument size, register result, parameter count. The first mismatch after
 * the name returns at once and leaves the parameters untouched. Otherwise every parameter is
 * compared, its name reported and its serialiser bound through LierParametre.
 */
#include "Donnees/Invocation/LiaisonMethode.h"

#include "Objets/Outils/OutilsChaines.h"
#include "Objets/ParametresInvocation/InfoParametre.h"
#include "Objets/ParametresInvocation/SerialisateurParametre.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

namespace {

// Empty when the serialiser is null or is not a TObject, so two such serialisers give equal names.
QString NomClasse(const Ref<ISerialisateurParametre>& serialisateur) {
    const auto* objet = dynamic_cast<const TObject*>(serialisateur.get());
    return objet ? objet->ClassName() : QString();
}

// Why the peer's parameter cannot stand for the local one; empty when it
// can, its serialiser then bound to the local type.
QString LierParametre(TInfoParametreServiceInvocable& lu, TInfoParametreServiceInvocable& local) {
    if (lu.FMode != local.FMode) return Format(LiaisonMethode_RS_Drapeaux_DD.Texte(), {lu.FMode, local.FMode});
    if (lu.FOffset != local.FOffset) return Format(LiaisonMethode_RS_Decalage_DD.Texte(), {lu.FOffset, local.FOffset});
    const Ref<ISerialisateurParametre>& serialisateur = lu.GetSerialisateur();
    if (!serialisateur) return LiaisonMethode_RS_SansSerialiseur.Texte();
    const auto* simple = dynamic_cast<const TSerialisateurParametre*>(serialisateur.get());
    // The unresolved reference's own text serves as the reason.
    if (simple && !simple->NonResolu().isEmpty()) return simple->NonResolu();
    const QString classe = NomClasse(serialisateur);
    // A differing class is accepted only for a plain TSerialisateurParametre that carries a simple
    // value.
    if (classe != NomClasse(local.GetSerialisateur()) && !(simple && simple->PorteValeurSimple()))
        return Format(LiaisonMethode_RS_SerialiseurIncompatible_SS.Texte(), {classe, NomClasse(local.GetSerialisateur())});
    try {
        // The peer's serialiser is bound to the local type before the sizes are compared, and it
        // stays bound if they then differ; an Exception thrown while binding becomes the reason
        // instead of escaping.
        lu.LierType(local.GetSerialisateur()->GetTypeLie());
        if (lu.GetTaille() != local.GetTaille())
            return Format(LiaisonMethode_RS_Taille_DD.Texte(), {lu.GetTaille(), local.GetTaille()});
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

}  // namespace

TLiaisonMethode LierMethode(TInfoMethodeServiceInvocable& lue, const TInfoMethodeServiceInvocable& locale) {
    TLiaisonMethode liaison;
    // The comparison ignores case: Foo against foo is not reported.
    if (QString::compare(lue.FNom, locale.FNom, Qt::CaseInsensitive) != 0)
        liaison.NomsDifferents << Format(LiaisonMethode_RS_NomMethode_SS.Texte(), {NomBorne(lue.FNom), locale.FNom});
    if (lue.FTailleArguments != locale.FTailleArguments) {
        liaison.Refus = Format(LiaisonMethode_RS_TailleArguments_DD.Texte(),
                               {qint32(lue.FTailleArguments), qint32(locale.FTailleArguments)});
        return liaison;
    }
    if (lue.FResultatRegistre != locale.FResultatRegistre) {
        liaison.Refus = LiaisonMethode_RS_ResultatRegistre.Texte();
        return liaison;
    }
    TListeInfoParametresServiceInvocable& parametres = lue.Parametres();
    const TListeInfoParametresServiceInvocable& attendus = locale.Parametres();
    if (parametres.GetNombre() != attendus.GetNombre()) {
        liaison.Refus = Format(LiaisonMethode_RS_NombreParametres_DD.Texte(), {parametres.GetNombre(), attendus.GetNombre()});
        return liaison;
    }
    // The loop does not stop at a refusal: later parameters still have their names reported and
    // their serialisers bound. Only the first reason is kept, so refusals at parameters 1 and 3
    // report parameter 1.
    for (qint32 i = 0; i < parametres.GetNombre(); ++i) {
        TInfoParametreServiceInvocable& parametre = parametres.GetParametre(i);
        TInfoParametreServiceInvocable& attendu = attendus.GetParametre(i);
        if (QString::compare(parametre.FNom, attendu.FNom, Qt::CaseInsensitive) != 0)
            liaison.NomsDifferents << Format(LiaisonMethode_RS_NomParametre_DSS.Texte(), {i, NomBorne(parametre.FNom), attendu.FNom});
        const QString refus = LierParametre(parametre, attendu);
        if (!refus.isEmpty() && liaison.Refus.isEmpty())
            liaison.Refus = Format(LiaisonMethode_RS_Parametre_DSS.Texte(), {i, attendu.FNom, refus});
    }
    return liaison;
}
