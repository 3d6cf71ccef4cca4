/*
 * Paints one figure as a miniature on a round base, working from back to front so that each part
 * covers the ones before it. The number and name joined seed a small generator, whose draws settle
 * the colours, pose, cape and mask; rank, team, range and the flags steer the rest directly. The
 * same figure therefore comes out alike on every run and at every scale. Coordinates are in a
 * square of 153 units, which the painter's transform enlarges to pixels.
 */
#include "FigurePortrait.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdint>

namespace {

constexpr int Side = 153;

// Mixes in one UTF-16 unit at a time, and the unsigned multiplication wraps at 32 bits by design.
// Changing anything here gives every figure a new look and every team a new tint.
std::uint32_t Hash(const QString& Text) {
  std::uint32_t H = 2166136261u;
  for (QChar C : Text) {
    H ^= C.unicode();
    H *= 16777619u;
  }
  return H;
}

// A small deterministic generator: each call gives the next number below Limit.
struct TDice {
  std::uint32_t State;
  int Next(int Limit) {
    State = State * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly; the lowest simply alternates between 0 and
    // 1, so Next(2) would too without the shift. Limit must be above zero.
    return static_cast<int>((State >> 8) % static_cast<std::uint32_t>(Limit));
  }
};

// The draws in DrawPortrait use the sizes 12 here and 6 for Skins as plain numbers, so they must
// change together with these lists.
const QColor Costumes[] = {
    QColor(0xC0, 0x28, 0x28), QColor(0x1F, 0x4E, 0xA8), QColor(0x2E, 0x8B, 0x3A),
    QColor(0x6B, 0x2D, 0x8F), QColor(0xE0, 0x8A, 0x10), QColor(0x20, 0x20, 0x28),
    QColor(0x14, 0x7A, 0x8A), QColor(0x8A, 0x5A, 0x2B), QColor(0xB8, 0xB8, 0xC0),
    QColor(0xD4, 0xB0, 0x20), QColor(0x8B, 0x1A, 0x4A), QColor(0x3C, 0x5A, 0x3C)};
const QColor Skins[] = {QColor(0xF1, 0xC2, 0x9A), QColor(0xD9, 0xA0, 0x76),
                        QColor(0xA8, 0x70, 0x4A), QColor(0x70, 0x48, 0x30),
                        QColor(0x9C, 0xB8, 0x9C), QColor(0xB0, 0xB8, 0xD0)};

// The rank shows on the base's rim in the colour the game gives the rank.
QColor RankColor(const QString& Rank) {
  if (Rank == QLatin1String("Rookie")) return QColor(0x99, 0x99, 0x00);
  if (Rank == QLatin1String("Experienced")) return QColor(0x00, 0x00, 0x80);
  if (Rank == QLatin1String("Veteran")) return QColor(0xBF, 0x00, 0x00);
  if (Rank == QLatin1String("Unique")) return QColor(0x90, 0x90, 0x90);
  return QColor(0x7F, 0x55, 0x00);
}

QColor TeamTint(const QString& Faction) {
  if (Faction.isEmpty() || Faction == QLatin1String("None")) return QColor(0xE4, 0xE8, 0xEE);
  // The hash picks only the hue; low saturation and high value keep the tint pale behind the
  // figure. Two teams can land on the same hue.
  return QColor::fromHsv(static_cast<int>(Hash(Faction) % 360), 40, 240);
}

// Leaves its coloured pen set on the painter, so callers switch back to NoPen before they fill
// shapes without an outline.
void Limb(QPainter& P, QPointF From, QPointF To, qreal Width, const QColor& Color) {
  P.setPen(QPen(Color, Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  P.drawLine(From, To);
}

}  // namespace

QImage DrawPortrait(const TPortraitSpec& Sitter, int Scale) {
  // A new QImage holds undefined pixels, so the backdrop below has to cover the whole square.
  QImage Image(Side * Scale, Side * Scale, QImage::Format_RGB32);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  P.scale(Scale, Scale);
  TDice Dice{Hash(Sitter.Num + Sitter.Name)};

  // A studio backdrop in the team's tint.
  const QColor Tint = TeamTint(Sitter.Faction);
  QRadialGradient Backdrop(QPointF(76, 60), 110);
  Backdrop.setColorAt(0, Tint.lighter(112));
  Backdrop.setColorAt(1, Tint.darker(130));
  P.fillRect(QRectF(0, 0, Side, Side), Backdrop);

  // The base: a dark disc with the rank colour on its rim.
  const qreal BaseY = 128;
  const qreal BaseRx = Sitter.Giant ? 64 : 50;
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 0, 0, 60));
  P.drawEllipse(QPointF(78, BaseY + 6), BaseRx + 4, 13);
  P.setBrush(RankColor(Sitter.Rank));
  // Rim and top disc both reach up to y 117, but the rim goes down to 143 and the disc only to
  // 137, so the rank colour shows as a crescent at the front.
  P.drawEllipse(QPointF(76, BaseY + 2), BaseRx, 13);
  QLinearGradient Top(0, BaseY - 12, 0, BaseY + 10);
  Top.setColorAt(0, QColor(0x6A, 0x6A, 0x70));
  Top.setColorAt(1, QColor(0x2A, 0x2A, 0x30));
  P.setBrush(Top);
  P.drawEllipse(QPointF(76, BaseY - 1), BaseRx - 4, 10);
  if (Sitter.Swims) {
    P.setBrush(QColor(0x30, 0x80, 0xD0, 150));
    P.drawEllipse(QPointF(76, BaseY - 1), BaseRx - 10, 6);
  }

  // The order of these draws is part of each figure's look: a draw added, removed or moved changes
  // all the later ones.
  const QColor Suit = Costumes[Dice.Next(12)];
  QColor Trim = Costumes[Dice.Next(12)];
  if (Trim == Suit) Trim = Suit.lighter(160);
  const QColor Skin = Skins[Dice.Next(6)];
  const int Pose = Dice.Next(4);
  const bool Cape = Dice.Next(3) == 0;
  const bool Mask = Dice.Next(2) == 0;

  // Giants stand taller; fliers hover on a clear stand.
  const qreal K = Sitter.Giant ? 1.18 : 1.0;
  const qreal Lift = Sitter.Flies ? 14 : 0;
  P.translate(76, BaseY - 2);
  P.scale(K, K);
  // The painter applies the last call to a point first: shift, scale, shift back. The ground point
  // (76, 126) thus stays put while a giant grows upwards from it, and a flier of normal size has
  // its feet at 126 - 14 = 112.
  P.translate(-76, -(BaseY - 2) - Lift);
  const qreal Feet = BaseY - 2;
  if (Sitter.Flies) {
    P.setPen(QPen(QColor(255, 255, 255, 150), 3));
    // Adding Lift cancels the upward shift, so the stand's lower end stays on the base at y 126,
    // for giants too.
    P.drawLine(QPointF(76, Feet + Lift), QPointF(76, Feet - 10));
  }

  const QPointF Hip(76, Feet - 40), Neck(76, Feet - 78);
  if (Cape) {
    QPainterPath Path;
    Path.moveTo(Neck + QPointF(-13, 2));
    Path.cubicTo(QPointF(40, Feet - 50), QPointF(44, Feet - 14), QPointF(52, Feet - 6));
    Path.lineTo(QPointF(100, Feet - 6));
    Path.cubicTo(QPointF(108, Feet - 14), QPointF(112, Feet - 50), Neck + QPointF(13, 2));
    Path.closeSubpath();
    P.setPen(Qt::NoPen);
    P.setBrush(Trim.darker(140));
    P.drawPath(Path);
  }

  // Legs, stance by pose.
  const qreal Stance = Pose == 2 ? 16 : 9;
  Limb(P, Hip + QPointF(-5, 0), QPointF(76 - Stance, Feet - 3), 11, Suit.darker(115));
  Limb(P, Hip + QPointF(5, 0), QPointF(76 + Stance, Feet - 3), 11, Suit.darker(115));
  P.setPen(Qt::NoPen);
  P.setBrush(Trim.darker(120));
  P.drawRoundedRect(QRectF(76 - Stance - 8, Feet - 8, 14, 7), 3, 3);
  P.drawRoundedRect(QRectF(76 + Stance - 6, Feet - 8, 14, 7), 3, 3);

  // Torso: broad shoulders down to the belt.
  QPainterPath Torso;
  Torso.moveTo(Neck + QPointF(-17, 2));
  Torso.lineTo(Neck + QPointF(17, 2));
  Torso.lineTo(Hip + QPointF(10, 2));
  Torso.lineTo(Hip + QPointF(-10, 2));
  Torso.closeSubpath();
  QLinearGradient Shade(Neck.x() - 17, 0, Neck.x() + 17, 0);
  Shade.setColorAt(0, Suit.lighter(125));
  Shade.setColorAt(1, Suit.darker(125));
  P.setBrush(Shade);
  P.drawPath(Torso);
  P.setBrush(Trim);
  P.drawRect(QRectF(Hip.x() - 11, Hip.y() - 4, 22, 5));
  P.drawEllipse(QPointF(76, Neck.y() + 16), 6, 6);

  // Arms by pose: at rest, one raised, both raised, or pointing forward.
  const QPointF LS = Neck + QPointF(-16, 5), RS = Neck + QPointF(16, 5);
  // y grows downwards, so a positive offset hangs the hand below the shoulder and a negative one
  // raises it. Pose 0 keeps both of these values.
  QPointF LH = LS + QPointF(-6, 32), RH = RS + QPointF(6, 32);
  if (Pose == 1) RH = RS + QPointF(12, -28);
  if (Pose == 2) {
    LH = LS + QPointF(-22, -20);
    RH = RS + QPointF(22, -20);
  }
  if (Pose == 3) RH = RS + QPointF(34, -4);
  const QColor Sleeve = Pose == 3 ? Trim : Suit;
  Limb(P, LS, LH, 9, Suit.darker(105));
  Limb(P, RS, RH, 9, Sleeve.darker(105));
  P.setPen(Qt::NoPen);
  P.setBrush(Skin);
  P.drawEllipse(LH, 5, 5);
  P.drawEllipse(RH, 5, 5);
  if (Sitter.Range > 0 && Pose != 0) {
    // A figure that shoots carries its energy in its hand.
    QRadialGradient Glow(RH, 11);
    Glow.setColorAt(0, QColor(255, 255, 210, 230));
    Glow.setColorAt(1, QColor(255, 220, 80, 0));
    P.setBrush(Glow);
    P.drawEllipse(RH, 11, 11);
  }

  // Head.
  const QPointF Head = Neck + QPointF(0, -11);
  P.setBrush(Skin);
  P.drawEllipse(Head, 10, 11.5);
  if (Mask) {
    P.setBrush(Trim.darker(110));
    // Chord angles are in sixteenths of a degree, counter-clockwise from the right: this one runs
    // from 20 to 160 degrees and ends above the eyes.
    P.drawChord(QRectF(Head.x() - 10, Head.y() - 11.5, 20, 23), 20 * 16, 140 * 16);
  } else {
    P.setBrush(Suit.darker(170));
    P.drawChord(QRectF(Head.x() - 10.5, Head.y() - 12.5, 21, 22), 0, 180 * 16);
  }
  P.setBrush(QColor(0x20, 0x20, 0x20));
  P.drawEllipse(Head + QPointF(-3.5, 1), 1.4, 1.6);
  P.drawEllipse(Head + QPointF(3.5, 1), 1.4, 1.6);

  P.end();
  return Image;
}
