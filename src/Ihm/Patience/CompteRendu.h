#pragma once
// The report of the application object when there is a display: the wait
// window with the message in its trace, on the skin manager's default skin
// data, captioned with the application's label; it waits until the user
// closes it ("&Fermer"), then is freed.

#include <QString>

void AfficherCompteRenduFenetre(const QString& titre, const QString& message);
