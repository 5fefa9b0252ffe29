#pragma once
// "Client.cfg" loaded into the list of known data servers and the client
// half's component, and saved from them. The file lies in the program's
// folder ($ORVO_REPERTOIRE_PROGRAMME moves it). When that folder is not on a
// local fixed disk, it is read from the per-application temporary folder,
// and written there when a "Client.cfg" stood in the program's folder as the
// connection window was made. Saving replaces it whole through QSaveFile. A file that
// ends too soon or holds what it cannot hold is set aside as ".bad" with
// its date and journalled: what was read whole of it is kept. When the file
// is missing the settings of an older release are imported once from the
// per-user registry; nothing is written until the next save.

#include "Relais/ServeursIP/ServeursIP.h"

#include "Objets/Outils/Horloge.h"

#include "Plateforme/Rtl/ChaineRessource.h"

struct IGestionClient;
class THvClient;

ORVO_CHAINE_RESSOURCE(ParametresClient, FichierIllisible, u"Fichier Client.cfg illisible")
ORVO_CHAINE_RESSOURCE(ParametresClient, FichierNonEcrit, u"Fichier Client.cfg non enregistré")

#include <functional>

// The one in the program's folder.
QString CheminClientCfg();

// Where the program's folder lies; tests replace the source.
struct TEmplacementProgramme {
    bool Distant = false;        // not on a local fixed disk
    QString DossierTemporaire;  // the per-application one, when distant
};
using TSourceEmplacementProgramme = std::function<TEmplacementProgramme()>;
TSourceEmplacementProgramme& SourceEmplacementProgramme();

QString CheminLectureClientCfg();
QString CheminEcritureClientCfg();

// Through the client module: the component it gives, its header code.
void ChargerParametresClient(IGestionClient* gestion);
void SauverParametresClient(IGestionClient* gestion);

// The same on a component; the clock dates a file set aside.
void ChargerParametresClient(THvClient& client, const IHorloge& horloge = HorlogeSysteme());
// False when the file could not be written (journalled).
bool SauverParametresClient(THvClient& client, qint32 codeEnTete);

// The servers of the older release's registry values, added to the list.
void MigrerParametresServeursRegistre(TXiServeursIP& liste);
