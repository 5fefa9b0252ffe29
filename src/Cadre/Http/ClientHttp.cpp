/*
 * Runs HTTP and HTTPS requests synchronously over Qt's network classes. DecomposerUrl checks and
 * splits an address, and TClientHttp holds the server, port and an optional waiter. TRequeteHttp
 * builds the QUrl; its Executer sends once, waits on the waiter or on a local event loop, and
 * turns failures into EExceptionWinhttp codes, leaving HTTP statuses to the caller. The inactivity
 * timeout and maximum response size are process-wide and read by each request. EnvoyerRequeteHttp
 * chains these steps for one address.
 */
#include "Cadre/Http/ClientHttp.h"

#include "Cadre/Utilitaires/Programme.h"
#include "Plateforme/Rtl/Ansi.h"
#include "Plateforme/Rtl/Format.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <atomic>

namespace {

// Atomic so that any thread can change them. The defaults are 30 s of inactivity and 256 MiB
// (268435456 bytes) of response.
std::atomic<int> gDelaiInactivite{30000};
std::atomic<qint64> gTailleMaxReponse{qint64(256) << 20};

// Codes of our own failures, beside Qt's network errors.
constexpr quint32 kCodeUrlInvalide = 12005;
constexpr quint32 kCodeSansBoucle = 12017;
constexpr quint32 kCodeDelaiDepasse = 12002;
constexpr quint32 kCodeReponseTropGrande = 12183;

}  // namespace

EExceptionWinhttp EExceptionWinhttp::DuCode(quint32 code, const QString& texte) {
    // Code 0 gives the generic failure message, used for a second execution and for a downgraded
    // redirection.
    if (code == 0) return EExceptionWinhttp(ClientHttp_RS_EchecRequete.Texte());
    QString detail = texte;
    // A given text takes priority; the switch only supplies one when it is empty.
    if (detail.isEmpty()) {
        switch (code) {
        case 12153: detail = ClientHttp_RS_EnteteInvalide.Texte(); break;
        case 12178: detail = ClientHttp_RS_AucunProxy.Texte(); break;
        case 12185: detail = ClientHttp_RS_CertificatSansCle.Texte(); break;
        case 12186: detail = ClientHttp_RS_CertificatSansPrivilege.Texte(); break;
        default: detail = ClientHttp_RS_ErreurNonPrecisee.Texte();
        }
    }
    return EExceptionWinhttp(Format(ClientHttp_RS_EchecRequete_XS.Texte(), {code, detail}));
}

TypeUrlDecomposee DecomposerUrl(const QString& url) {
    // Only absolute http or https addresses with a host pass; any other address raises with
    // kCodeUrlInvalide.
    const QUrl u(url, QUrl::StrictMode);
    const QString schema = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (schema != u"http" && schema != u"https"))
        throw EExceptionWinhttp::DuCode(kCodeUrlInvalide, Format(ClientHttp_RS_UrlInvalide_S.Texte(), {url}));
    TypeUrlDecomposee r;
    r.Https = schema == u"https";
    r.NomServeur = u.host();
    // Without an explicit port, https uses 443 and http uses 80.
    r.PortIp = quint16(u.port(r.Https ? 443 : 80));
    r.Identifiant = u.userName();
    r.MotDePasse = u.password();
    r.ParamUrl = u.path(QUrl::FullyEncoded);
    // An empty path becomes "/" so the request target is never empty.
    if (r.ParamUrl.isEmpty()) r.ParamUrl = QStringLiteral("/");
    // The query keeps its "?" so that ParamUrl plus ExtraInfo rebuild the target; any fragment is
    // dropped.
    if (u.hasQuery()) r.ExtraInfo = u'?' + u.query(QUrl::FullyEncoded);
    return r;
}

QString EnteteAutorisationBasic(const TypeUrlDecomposee& url) {
    // Without a user name no header is made, even when a password is present.
    if (url.Identifiant.isEmpty()) return {};
    // Written as a "Name: value" line so that Executer's header parsing accepts it.
    return QStringLiteral("Authorization: Basic ") +
           QString::fromLatin1(TexteVersAnsi(url.Identifiant + u':' + url.MotDePasse).toBase64());
}

void TAnnulationHttp::Annuler() {
    FAnnulee = true;
    // The hook is set only while Executer runs its local loop. Elsewhere, the flag is seen by
    // Executer's checks before sending and after the reply.
    if (FInterrompre) FInterrompre();
}

TClientHttp::TClientHttp(const Ref<IAttenteRetourAsynchrone>& attente, quint16 port, const QString& serveur)
    : FAttente(attente), FPort(port), FServeur(serveur) {}

int TClientHttp::DelaiInactivite() { return gDelaiInactivite.load(); }
void TClientHttp::SetDelaiInactivite(int ms) { gDelaiInactivite.store(ms); }
qint64 TClientHttp::TailleMaxReponse() { return gTailleMaxReponse.load(); }
void TClientHttp::SetTailleMaxReponse(qint64 octets) { gTailleMaxReponse.store(octets); }

TRequeteHttp::TRequeteHttp(const TClientHttp& client, bool https, const QString& chemin, const QString& verbe)
    : FClient(client), FVerbe(verbe) {
    FUrl.setScheme(https ? QStringLiteral("https") : QStringLiteral("http"));
    FUrl.setHost(client.Serveur());
    FUrl.setPort(client.Port());
    // The path is split at the first "?"; the rest becomes the query.
    const qsizetype question = chemin.indexOf(u'?');
    FUrl.setPath(question < 0 ? chemin : chemin.left(question), QUrl::TolerantMode);
    if (question >= 0) FUrl.setQuery(chemin.mid(question + 1), QUrl::TolerantMode);
}

void TRequeteHttp::Executer(const QByteArray& corps, const QString& entetes) {
    // A request runs once; a second call raises the code-0 failure.
    if (FExecutee) throw EExceptionWinhttp::DuCode(0);
    FExecutee = true;
    // Qt's network manager needs an application object to deliver its events.
    if (!QCoreApplication::instance())
        throw EExceptionWinhttp::DuCode(kCodeSansBoucle, ClientHttp_RS_SansBoucle.Texte());

    QNetworkRequest requete(FUrl);
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    requete.setTransferTimeout(TClientHttp::DelaiInactivite());
    requete.setHeader(QNetworkRequest::UserAgentHeader, NomProgrammeSansExtension());
    // Headers are CRLF-separated lines; empty lines are skipped. Names and values are trimmed and
    // sent as Latin-1.
    for (const QString& ligne : entetes.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype deuxPoints = ligne.indexOf(u':');
        // A line with no ":" or starting with ":" raises code 12153.
        if (deuxPoints <= 0) throw EExceptionWinhttp::DuCode(12153);
        requete.setRawHeader(ligne.left(deuxPoints).trimmed().toLatin1(), ligne.mid(deuxPoints + 1).trimmed().toLatin1());
    }

    // A cancellation made before sending stops here, with nothing sent.
    if (FAnnulation && FAnnulation->Annulee()) throw EAbort(ClientHttp_RS_Annulee.Texte());
    // The session lives on the stack, so the reply is deleted below before the session ends.
    QNetworkAccessManager session;
    QNetworkReply* reponse = session.sendCustomRequest(requete, FVerbe.toLatin1(), corps);
    const qint64 tailleMax = TClientHttp::TailleMaxReponse();
    bool tropGrande = false;
    QEventLoop boucle;
    // The size check uses bytes received and the announced total; an unknown total is -1 and never
    // trips it. The abort ends the reply, which quits the loop.
    QObject::connect(reponse, &QNetworkReply::downloadProgress, reponse, [&](qint64 recus, qint64 total) {
        if (recus > tailleMax || total > tailleMax) {
            tropGrande = true;
            reponse->abort();
            return;
        }
        if (FProgression) FProgression(recus, total);
    });
    QObject::connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    const Ref<IAttenteRetourAsynchrone> attente = FClient.Attente();
    // With a waiter the request waits on it until the reply finishes; no cancellation hook is
    // installed in this path.
    if (attente) {
        QObject::connect(reponse, &QNetworkReply::finished, reponse, [attente] { attente->Signaler(); });
        while (!reponse->isFinished()) attente->Attendre();
    } else if (!reponse->isFinished()) {
        if (FAnnulation) FAnnulation->FInterrompre = [reponse] { reponse->abort(); };
        // User input is processed only when the request can be cancelled, so the cancelling
        // control can act.
        boucle.exec(FAnnulation ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        // Cleared so a later Annuler does not abort a reply that is about to be deleted.
        if (FAnnulation) FAnnulation->FInterrompre = nullptr;
    }

    FUrlFinale = reponse->url();
    FStatut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    FTexteStatut = QString::fromLatin1(reponse->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    const QNetworkReply::NetworkError erreur = reponse->error();
    const QString texteErreur = reponse->errorString();
    const qint64 annoncee = reponse->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // After an abort for size, the partial body is not kept.
    if (!tropGrande) FReponse = reponse->readAll();
    delete reponse;

    // Cancellation is checked first because its abort also reports OperationCanceledError, which
    // would otherwise read as a timeout.
    if (FAnnulation && FAnnulation->Annulee()) throw EAbort(ClientHttp_RS_Annulee.Texte());
    if (tropGrande) throw EExceptionWinhttp::DuCode(kCodeReponseTropGrande, ClientHttp_RS_ReponseTropGrande.Texte());
    // Qt's transfer timeout aborts with OperationCanceledError, so that error is reported as the
    // timeout code.
    if (erreur == QNetworkReply::OperationCanceledError)
        throw EExceptionWinhttp::DuCode(kCodeDelaiDepasse, ClientHttp_RS_DelaiDepasse.Texte());
    // An HTTP status is no failure: the caller reads it.
    if (erreur != QNetworkReply::NoError && FStatut == 0) throw EExceptionWinhttp::DuCode(quint32(erreur), texteErreur);
    // With a status, errors before ContentAccessDenied (connection and proxy errors) still raise.
    // Content, protocol and server errors only carry an HTTP status.
    if (erreur != QNetworkReply::NoError && erreur < QNetworkReply::ContentAccessDenied)
        throw EExceptionWinhttp::DuCode(quint32(erreur), texteErreur);
    // A body shorter than its announced Content-Length is reported as truncated.
    if (annoncee > 0 && FReponse.size() < annoncee)
        throw EExceptionWinhttp::DuCode(quint32(QNetworkReply::RemoteHostClosedError), ClientHttp_RS_ReponseTronquee.Texte());
}

QString TRequeteHttp::LireEntete(int niveau) const {
    // Before a status is known, and for any other level, the answer is empty.
    if (FStatut == 0) return {};
    if (niveau == kNiveauCodeStatut) return QString::number(FStatut);
    if (niveau == kNiveauTexteStatut) return FTexteStatut;
    return {};
}

TypeReponseHttp EnvoyerRequeteHttp(const QString& adresse, const QString& verbe, const QByteArray& corps,
                                   const QString& entetes, const TypeProgressionHttp& progression,
                                   TAnnulationHttp* annulation) {
    const TypeUrlDecomposee url = DecomposerUrl(adresse);
    // No waiter, so Executer waits on its own event loop.
    const TClientHttp client({}, url.PortIp, url.NomServeur);
    TRequeteHttp requete(client, url.Https, url.ParamUrl + url.ExtraInfo, verbe);
    requete.SetProgression(progression);
    requete.SetAnnulation(annulation);
    const QString autorisation = EnteteAutorisationBasic(url);
    // The CRLF separator is added only when both header parts are non-empty.
    requete.Executer(corps, entetes.isEmpty() || autorisation.isEmpty() ? entetes + autorisation
                                                                        : entetes + QStringLiteral("\r\n") + autorisation);
    // Redirections never lead from HTTPS down to HTTP (Qt's policy refuses them already).
    if (url.Https && requete.UrlFinale().scheme() != u"https") throw EExceptionWinhttp::DuCode(0);
    // Answers the status code as text together with the body.
    return {requete.LireEntete(TRequeteHttp::kNiveauCodeStatut), requete.Reponse()};
}
