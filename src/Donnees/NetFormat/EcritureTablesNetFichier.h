#pragma once
// Sending a base without some of its tables: its parameters file copied
// section by section from its skeleton, the tables named left out.

#include "Donnees/NetFormat/ListeNetFormatterClass.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QStringList>
#include <functional>

ORVO_CHAINE_RESSOURCE(EcritureTables, FormatInconnu_S, u"EcrireTablesNetFichier %s : Format de fichier inconnu")

// Writes the file (the base's parameters file) into `destination` as one
// sized stream, without the DATA sections named in `exclues`. When the
// file's format cannot walk it (no skeleton, or a stream it cannot walk),
// `ecrireBaseEntiere` writes the whole base into the destination instead.
// No reading format for the file raises EExceptionFormatFichierInconnu.
void EcrireTablesNetFichier(INetFichier& fichier, IListeNetFormatterClass& formats, const QStringList& exclues,
                            IBinaryFormatter& destination, const std::function<void()>& ecrireBaseEntiere);
