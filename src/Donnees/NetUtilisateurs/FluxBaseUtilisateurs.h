#pragma once
// A user-base file's stream received whole, read into a network user base
// as the relay reads what the data server sends: the current format into
// its net tables, the old one into its record tables.

#include "Donnees/NetUtilisateurs/NetBaseUtilisateurs.h"

#include <QByteArray>

// Raises the stream's clean errors (EExceptionNet); the errors of the data
// that could not be read are answered, chained.
Ref<IResultat> LireFichierBaseUtilisateurs(TNetBaseUtilisateurs& base, const QByteArray& octets);

// A user-base stream from outside, read whole into a fresh base whose
// application name is `nomApplication`: false on a clean error of the
// stream; anything else that escapes is a fault of the reader.
bool LireFluxBaseUtilisateurs(const char* octets, qint64 taille, const QString& nomApplication);
