/*
 * Builds the paths of parameter-base events and sends notifications and subscriptions through the
 * inherited publisher on those paths.
 */
#include "Objets/Publication/ParametresBase.h"

#include "Objets/Parametres/Parametres.h"

void TParametresBase::DeclarerClassesParametres() { DeclarerParametres(); }

QStringList TPublisherParametresBase::EvenementParametreBase(TClass classeParametreBase, TypeOperation AOperation,
                                                             const QString& ANomParametre) {
    // The class, not the instance, keys the path, so every parameter base of one class shares its
    // subscribers.
    QStringList chemin{cMotParamBase, classeParametreBase->NomClasse()};
    if (AOperation != cNotifGenerique) {
        chemin.append(MotOperation(AOperation));
        // An empty name adds nothing, giving (cMotParamBase, class name, operation's word) for an
        // event on the whole set.
        if (!ANomParametre.isEmpty()) chemin.append(ANomParametre);
    }
    return chemin;
}

void TPublisherParametresBase::NotifierParametreBase(const TParametresBase& AParametreBase, TypeOperation AOperation,
                                                     const QString& ANomParametre, void* AArg) {
    Notifier(EvenementParametreBase(AParametreBase.ClassType(), AOperation, ANomParametre), AArg);
}

bool TPublisherParametresBase::GestionAbonnementParametreBase(bool AAbonner, const TypeCallbackNotification& ACallback,
                                                              TClass classeParametreBase, const QString& ANomParametre,
                                                              TypeOperation AOperation) {
    // Subscribing builds the same path as notifying, so a subscriber on a shorter path of the same
    // class also hears the longer paths below it.
    return AbonnerOuDesabonner(AAbonner, EvenementParametreBase(classeParametreBase, AOperation, ANomParametre),
                               ACallback);
}
