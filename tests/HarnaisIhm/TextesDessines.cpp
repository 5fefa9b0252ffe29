#include "HarnaisIhm/TextesDessines.h"

#include "HarnaisIhm/Contraste.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/Etiquettes/PuceTitre.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <typeinfo>
#include <vector>

namespace {

struct TTexteNote {
    QString Texte;
    QColor Couleur;
    QRect Boite;            // in the window's pixels
    const QWidget* Auteur;  // the control whose painter drew it, when known
    QFont Police;
    QPointF Origine;        // the baseline's start, in the painter's coordinates
    QTransform Transformation;  // from the painter's coordinates to the window's pixels
};

// Draws nothing; notes the text items with their pen and their box.
class TMoteurTextes : public QPaintEngine {
public:
    TMoteurTextes() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<TTexteNote> Textes;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& element) override {
        // The ink's box: its ring lies on the background, not on a frame
        // the line's full height would reach.
        const QRectF encre = QFontMetricsF(element.font()).tightBoundingRect(element.text()).translated(p);
        const QTransform transformation = painter()->deviceTransform();
        Textes.append({element.text(), painter()->pen().color(),
                       transformation.mapRect(encre).toAlignedRect().adjusted(-1, -1, 1, 1),
                       dynamic_cast<const QWidget*>(painter()->device()), element.font(), p, transformation});
    }
    Type type() const override { return QPaintEngine::User; }
};

class TAppareilTextes : public QPaintDevice {
public:
    explicit TAppareilTextes(QSize taille) : FTaille(taille) {}
    ~TAppareilTextes() override = default;
    QPaintEngine* paintEngine() const override { return &FMoteur; }
    const QList<TTexteNote>& Textes() const { return FMoteur.Textes; }

protected:
    int metric(PaintDeviceMetric mesure) const override {
        switch (mesure) {
            case PdmWidth: return FTaille.width();
            case PdmHeight: return FTaille.height();
            case PdmWidthMM: return FTaille.width() * 254 / 960;
            case PdmHeightMM: return FTaille.height() * 254 / 960;
            case PdmNumColors: return 0;
            case PdmDepth: return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 96;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
            default: return QPaintDevice::metric(mesure);
        }
    }

private:
    QSize FTaille;
    mutable TMoteurTextes FMoteur;
};

// The ring's commonest colour when it holds at least a third of the ring
// (a plain background crossed by a neighbour's glyph, an underline or a
// frame); otherwise (a gradient) the pixel a quarter of the way up from the
// least contrasting.
QColor FondAutour(const QImage& image, const QRect& boite, const QColor& texte) {
    const QRect anneau = boite.adjusted(-1, -1, 1, 1);
    std::vector<std::pair<double, QColor>> pixels;
    QHash<QRgb, int> comptes;
    const auto ajouter = [&](int x, int y) {
        if (!image.rect().contains(x, y)) return;
        const QColor c = image.pixelColor(x, y);
        pixels.emplace_back(RapportContraste(texte, c), c);
        ++comptes[c.rgb()];
    };
    for (int x = anneau.left(); x <= anneau.right(); ++x) {
        ajouter(x, anneau.top());
        ajouter(x, anneau.bottom());
    }
    for (int y = anneau.top() + 1; y < anneau.bottom(); ++y) {
        ajouter(anneau.left(), y);
        ajouter(anneau.right(), y);
    }
    if (pixels.empty()) return texte;
    const auto commune = std::max_element(comptes.cbegin(), comptes.cend());
    if (3 * commune.value() >= int(pixels.size())) return QColor::fromRgb(commune.key());
    const auto quart = pixels.begin() + std::ptrdiff_t(pixels.size() / 4);
    std::nth_element(pixels.begin(), quart, pixels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return quart->second;
}

// The commonest colour of the widget's area: the background of a caption
// drawn into the control's own picture.
QColor FondDominant(const QImage& image, const QRect& zone) {
    QHash<QRgb, int> comptes;
    const QRect z = zone.intersected(image.rect());
    for (int y = z.top(); y <= z.bottom(); ++y)
        for (int x = z.left(); x <= z.right(); ++x) ++comptes[image.pixel(x, y)];
    QRgb meilleur = 0;
    int plus = -1;
    for (auto it = comptes.cbegin(); it != comptes.cend(); ++it)
        if (it.value() > plus) std::tie(meilleur, plus) = std::pair{it.key(), it.value()};
    return QColor::fromRgb(meilleur);
}

// The pixel of the zone that `mesure` (x, y, colour) ranks highest, a
// pixel it ranks at minus infinity left out; the background itself when
// none is left (nothing drawn: ratio 1).
template <class Mesure>
QColor MeilleurPixel(const QImage& image, const QRect& zone, const QColor& fond, Mesure mesure) {
    const QRect z = zone.intersected(image.rect());
    QColor meilleur = fond;
    double plus = -std::numeric_limits<double>::infinity();
    for (int y = z.top(); y <= z.bottom(); ++y)
        for (int x = z.left(); x <= z.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (const double m = mesure(x, y, c); m > plus) std::tie(meilleur, plus) = std::pair{c, m};
        }
    return meilleur;
}

// Where the text's glyphs lie in the zone: their coverage (0 to 255) per
// pixel, the text drawn again alone with its font at its place.
QImage CouvertureGlyphes(const TTexteNote& note, const QRect& zone) {
    QImage couverture(zone.size(), QImage::Format_Alpha8);
    couverture.fill(0);
    QPainter painter(&couverture);
    painter.setTransform(note.Transformation * QTransform::fromTranslate(-zone.x(), -zone.y()));
    painter.setFont(note.Police);
    painter.setPen(Qt::black);
    painter.drawText(note.Origine, note.Texte);
    return couverture;
}

// The drawn ink of a text whose box is known: the strongest pixel its glyphs
// cover at least half as much as their best covered one. A frame, a grid line
// or a neighbour's mark inside the box is no ink: a pixel beside the glyphs
// is not looked at, nor one of the colour that a line crossing the whole box
// leaves on the ring at both its ends.
QColor EncreDansBoite(const QImage& image, const TTexteNote& note, const QRect& zone, const QColor& fond) {
    const QRect z = zone.intersected(image.rect());
    if (z.isEmpty()) return fond;
    const QImage couverture = CouvertureGlyphes(note, z);
    int pleine = 0;
    for (int y = 0; y < couverture.height(); ++y)
        for (int x = 0; x < couverture.width(); ++x) pleine = std::max(pleine, int(couverture.constScanLine(y)[x]));
    const QRect anneau = note.Boite.adjusted(-1, -1, 1, 1);
    const auto pixel = [&](int x, int y) { return image.rect().contains(x, y) ? image.pixel(x, y) : QRgb(0); };
    return MeilleurPixel(image, z, fond, [&](int x, int y, const QColor& c) {
        const QRgb rgb = c.rgb();
        const bool glyphe = pleine > 0 && 2 * int(couverture.constScanLine(y - z.top())[x - z.left()]) >= pleine;
        const bool traverse = (pixel(anneau.left(), y) == rgb && pixel(anneau.right(), y) == rgb) ||
                              (pixel(x, anneau.top()) == rgb && pixel(x, anneau.bottom()) == rgb);
        return glyphe && !traverse ? RapportContraste(c, fond) : -std::numeric_limits<double>::infinity();
    });
}

// The drawn ink of a caption somewhere in its control: the pixel nearest
// its pen, so the control's frame or mark does not stand for it.
QColor EncrePresDuStylo(const QImage& image, const QRect& zone, const QColor& fond, const QColor& stylo) {
    return MeilleurPixel(image, zone, fond, [&](int, int, const QColor& c) {
        const int r = c.red() - stylo.red(), g = c.green() - stylo.green(), b = c.blue() - stylo.blue();
        return -double(r * r + g * g + b * b);
    });
}

QString NomControle(const QWidget& w) {
    int etat = 0;
    char* nom = abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &etat);
    const QString classe = QString::fromLatin1(etat == 0 && nom ? nom : typeid(w).name());
    std::free(nom);
    return w.objectName().isEmpty() ? classe : classe + u'#' + w.objectName();
}

// The caption a control paints into its own picture, with its colour.
bool LegendeEnImage(const QWidget& w, QString& texte, QColor& couleur) {
    if (const auto* bouton = dynamic_cast<const THvFlatBoutonImage*>(&w)) {
        texte = bouton->Caption();
        couleur = CouleurQt(bouton->CouleurPolice());
    } else if (const auto* caseACocher = dynamic_cast<const THvCustomCBRB*>(&w)) {
        texte = caseACocher->Caption();
        couleur = CouleurQt(caseACocher->CouleurLegende());
    } else if (const auto* titre = dynamic_cast<const THvCustomPuceTitre*>(&w)) {
        texte = titre->Caption();
        couleur = titre->palette().color(QPalette::WindowText);
    } else {
        return false;
    }
    texte.remove(u'&');
    return !texte.trimmed().isEmpty();
}

}  // namespace

QList<TTexteDessine> TextesDessines(QWidget& fenetre) {
    fenetre.ensurePolished();
    QImage image(fenetre.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    fenetre.render(&image);
    TAppareilTextes appareil(fenetre.size());
    fenetre.render(&appareil);

    QList<TTexteDessine> textes;
    const auto noter = [&](const QWidget& controle, const QString& texte, const QRect& boite, const QColor& encre,
                           const QColor& fond, const QColor& stylo) {
        TTexteDessine t{NomControle(controle), texte, boite, encre, fond, stylo, controle.isEnabled(),
                        RapportContraste(encre, fond), &controle};
        const bool connu = std::any_of(textes.cbegin(), textes.cend(), [&](const TTexteDessine& u) {
            return u.Source == t.Source && u.Texte == t.Texte && u.Couleur == t.Couleur && u.Fond == t.Fond;
        });
        if (!connu) textes.append(std::move(t));
    };
    const auto zoneDe = [&](const QWidget& w) {
        return &w == &fenetre ? fenetre.rect() : QRect(w.mapTo(&fenetre, QPoint(0, 0)), w.size());
    };
    // A text a sibling control covers is not seen: an overlap is a layout
    // fault, not a colour one. (A control transparent to the mouse is not
    // found at its place: its ancestor is.)
    const auto couvert = [&](const QWidget* auteur, QPoint milieu) {
        const QWidget* dessus = fenetre.childAt(milieu);
        return auteur && dessus && dessus != auteur && !auteur->isAncestorOf(dessus) && !dessus->isAncestorOf(auteur);
    };
    for (const TTexteNote& note : appareil.Textes()) {
        if (note.Texte.trimmed().isEmpty() || !note.Boite.intersects(image.rect())) continue;
        if (couvert(note.Auteur, note.Boite.center())) continue;
        const QWidget* dessus = fenetre.childAt(note.Boite.center());
        const QWidget& sous = note.Auteur ? *note.Auteur : dessus ? *dessus : fenetre;
        const QColor fond = FondAutour(image, note.Boite, note.Couleur);
        // What the control clips away is not its text's ink.
        noter(sous, note.Texte, note.Boite, EncreDansBoite(image, note, note.Boite & zoneDe(sous), fond), fond,
              note.Couleur);
    }
    for (const QWidget* w : fenetre.findChildren<QWidget*>()) {
        QString texte;
        QColor couleur;
        if (!w->isVisibleTo(&fenetre) || !LegendeEnImage(*w, texte, couleur)) continue;
        const QRect zone = zoneDe(*w);
        if (!zone.intersects(image.rect()) || couvert(w, zone.center())) continue;
        const QColor fond = FondDominant(image, zone);
        noter(*w, texte, zone, EncrePresDuStylo(image, zone, fond, couleur), fond, couleur);
    }
    return textes;
}

QString DecrireTexte(const TTexteDessine& t) {
    return QStringLiteral("%1 « %2 » (%3,%4) %5 sur %6 : %7%8%9")
        .arg(t.Controle, t.Texte.left(40))
        .arg(t.Boite.x())
        .arg(t.Boite.y())
        .arg(t.Couleur.name(), t.Fond.name())
        .arg(t.Rapport, 0, 'f', 2)
        .arg(t.Stylo == t.Couleur ? QString() : QStringLiteral(" (stylo %1)").arg(t.Stylo.name()))
        .arg(t.Actif ? QString() : QStringLiteral(" (inactif)"));
}
