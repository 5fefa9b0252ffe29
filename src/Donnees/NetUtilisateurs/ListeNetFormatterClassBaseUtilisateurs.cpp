/*
 * Declares the user base's formats. Writing uses the current format; reading tries the current
 * one, then the old one, which takes any stream not signed 341.
 */
#include "Donnees/NetUtilisateurs/ListeNetFormatterClassBaseUtilisateurs.h"

#include "Donnees/NetUtilisateurs/NetFormatterBaseUtilisateurs.h"
#include "Donnees/NetUtilisateurs/NetFormatterBaseUtilisateursAncienne.h"

void TListeNetFormatterClassBaseUtilisateurs::DeclarerClasses(TNetFormatterClass& classeEcriture,
                                                              QList<TNetFormatterClass>& classesLecture) {
    classeEcriture = &TNetFormatterBaseUtilisateurs::ClasseFormat();
    classesLecture = {&TNetFormatterBaseUtilisateurs::ClasseFormat(),
                      &TNetFormatterBaseUtilisateursAncienne::ClasseFormat()};
}
