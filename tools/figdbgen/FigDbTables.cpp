/*
 * Holds the fixed names, power pools and tip templates for generated figures and hands them out as
 * read-only spans. The arrays sit in an unnamed namespace, so other files reach them through the
 * functions at the end, which choose by universe, fighting style, row, ability or giant; only
 * AbilityFlags stands outside it. One numbering ties the parts together: an ability number is at
 * once an index into AbilityFlags, an index into the tip table and a value in the pools. The spans
 * point at static storage, so a caller may keep them without copying. Marks such as {n} are
 * returned unexpanded.
 */
#include "FigDbTables.h"

#include <vector>

namespace figdb {

// The position of a flag is its ability number, so an entry can't be moved or inserted without
// changing the enum and the tip table in step. For example, entry 3 is smokecloud, aSmokeCloud is
// 3, and the fourth tip list is about Smoke Cloud. The array size is AbilityCount: one string too
// many fails to compile, but one too few compiles and leaves empty views at the end. From entry 3
// on the flags run in blocks of ten by dial row: 3 to 12 attack, 13 to 22 damage, 23 to 32 speed,
// 33 to 42 defense.
const std::array<std::string_view, AbilityCount> AbilityFlags = {"archenemy",
                                                                 "aquatic",
                                                                 "flight",
                                                                 "smokecloud",
                                                                 "poison",
                                                                 "psychicblast",
                                                                 "superstrength",
                                                                 "bladesclawsfangs",
                                                                 "incapacitate",
                                                                 "explosion",
                                                                 "pulsewave",
                                                                 "stealenergy",
                                                                 "telekinesis",
                                                                 "closecombatexpert",
                                                                 "perplex",
                                                                 "shapechange",
                                                                 "enhancement",
                                                                 "rangedcombatexpert",
                                                                 "probabilitycontrol",
                                                                 "battlefury",
                                                                 "support",
                                                                 "outwit",
                                                                 "leadership",
                                                                 "forceblast",
                                                                 "hypersonicspeed",
                                                                 "plasticity",
                                                                 "charge",
                                                                 "flurry",
                                                                 "mindcontrol",
                                                                 "leapclimb",
                                                                 "phasing",
                                                                 "stealth",
                                                                 "runningshot",
                                                                 "willpower",
                                                                 "impervious",
                                                                 "mastermind",
                                                                 "energyshielddeflection",
                                                                 "supersenses",
                                                                 "barrier",
                                                                 "toughness",
                                                                 "defend",
                                                                 "regeneration",
                                                                 "invulnerability"};

namespace {

// Ability numbers used in the pools below.
enum : int {
  // Counting starts at 3 because archenemy, aquatic and flight, numbers 0 to 2, are in none of the
  // pools. Only this value is written out; the others follow by adding one, so a line inserted
  // below shifts every later number away from its flag.
  aSmokeCloud = 3,
  aPoison,
  aPsychicBlast,
  aSuperStrength,
  aBlades,
  aIncapacitate,
  aExplosion,
  aPulseWave,
  aStealEnergy,
  aTelekinesis,
  // Number 13, the first of the damage block, which runs to aLeadership at 22.
  aCloseExpert,
  aPerplex,
  aShapeChange,
  aEnhancement,
  aRangedExpert,
  aProbability,
  aBattleFury,
  aSupport,
  aOutwit,
  aLeadership,
  // Number 23, the first of the speed block, which runs to aRunningShot at 32.
  aForceBlast,
  aHypersonic,
  aPlasticity,
  aCharge,
  aFlurry,
  aMindControl,
  aLeapClimb,
  aPhasing,
  aStealth,
  aRunningShot,
  // Number 33, the first of the defense block.
  aWillPower,
  aImpervious,
  aMastermind,
  aEnergyShield,
  aSuperSenses,
  aBarrier,
  aToughness,
  aDefend,
  aRegeneration,
  // Number 42, the last index of both AbilityFlags and the tip table. Comparing this value with
  // the last flag is a quick way to see whether the enum and the array still agree after an edit.
  aInvulnerability
};

// Each row pairs a name with a string of flags. Where the second string is filled, its words are
// spelled as in AbilityFlags, such as flight or aquatic, and a misspelled one would still compile.
// This table has 81 rows and NamedB 65, so an index valid here may lie past the end there; take
// the bound from the span that NamedCharacters returns.
const TNameEntry NamedA[] = {
    {"Gloomwarden", ""},
    {"Captain Ashfall", "flight"},
    {"Madame Cinder", ""},
    {"Quillfire", ""},
    {"Brass Behemoth", ""},
    {"Doctor Halcyon", ""},
    {"Vesper Vane", ""},
    {"Riftwalker", ""},
    {"Lady Tempestra", "flight"},
    {"Ironmoss", ""},
    {"Korvane", ""},
    {"Silt Serpent", ""},
    {"Mister Gristle", ""},
    {"Hollowjack", ""},
    {"Pale Regent", ""},
    {"Thornback", ""},
    {"Starwright", ""},
    {"Emberly Sloane", ""},
    {"Duskrunner", ""},
    {"Ghostreel", ""},
    {"Professor Gearhart", ""},
    {"Baron Slagg", ""},
    {"Countess Vireo", ""},
    {"Kestrel Quinn", ""},
    {"Nimbus Jones", ""},
    {"Tidebreaker", "aquatic"},
    {"Shardlight", ""},
    {"Ossuary", ""},
    {"The Wickwright", ""},
    {"Veilstrider", ""},
    {"Mother Bramble", ""},
    {"Rookwing", ""},
    {"Coldiron", ""},
    {"Tessellate", ""},
    {"Halogen", ""},
    {"Cobalt Knight", ""},
    {"Verdigris", ""},
    {"Mercury Finch", ""},
    {"Tallowman", ""},
    {"Captain Meridian", ""},
    {"Sprocket Sal", ""},
    {"Glasswing", ""},
    {"Sorrowgast", ""},
    {"Ravenna Locke", ""},
    {"Doctor Oddlaw", ""},
    {"Cairnlord", ""},
    {"Umbral Duke", ""},
    {"Thunderwick", ""},
    {"Pyrelord Vast", ""},
    {"Ferrous Maw", ""},
    {"Bellweather", ""},
    {"Gustcrow", "flight"},
    {"Hexley Marsh", ""},
    {"Brinedeep Queen", "aquatic"},
    {"Lanternjaw", ""},
    {"Ragpicker", ""},
    {"Saltmarsh Warden", ""},
    {"Copperwick", ""},
    {"Wraithmoor", ""},
    {"Skyhook Sam", "flight"},
    {"Orrin Blackvale", ""},
    {"Brutus Kragg", ""},
    {"Quartzhide", ""},
    {"Lumen Ash", ""},
    {"Sable Twine", ""},
    {"The Tinker Marquis", ""},
    {"Howlgrave", ""},
    {"Nettlewitch", ""},
    {"Captain Brinefall", ""},
    {"Ashen Jester", ""},
    {"Voltigeur", ""},
    {"Drumthunder", ""},
    {"Parallon", ""},
    {"Kilnheart", ""},
    {"Auger", ""},
    {"Skein", ""},
    {"Whisperjack", ""},
    {"Ironclad Ida", ""},
    {"Cobweb Grey", ""},
    {"Rustbucket", ""},
    {"Spindleshanks", ""},
};

// Served for every universe other than 0. Knifebeak shows how one row carries two flags: they are
// joined by a comma with no space, the same form the team pairs use.
const TNameEntry NamedB[] = {
    {"Doctor Noctis", ""},
    {"Harrowgate", ""},
    {"Moth Regina", "flight"},
    {"Sunderclap", ""},
    {"Lord Ferrule", ""},
    {"Kindleman", ""},
    {"Cragjaw", ""},
    {"Miss Azimuth", ""},
    {"Gallowglass", ""},
    {"Loomspinner", ""},
    {"Blightcaller", ""},
    {"Mortimer Vex", ""},
    {"Seraphine Hale", ""},
    {"Kettledrum", ""},
    {"Glacier Jack", ""},
    {"Velocitrix", ""},
    {"Cindermaw", ""},
    {"Torchlight Tom", ""},
    {"Baroness Umber", ""},
    {"Steelthorn", ""},
    {"Augury", ""},
    {"Pennywhistle", ""},
    {"Grimshaw Pike", ""},
    {"Commander Wexley", ""},
    {"Lodewright", ""},
    {"Dusklark", ""},
    {"Breezeling", ""},
    {"Quillon", ""},
    {"Heliotrope", ""},
    {"Rattlebone", ""},
    {"Lady Larkspur", ""},
    {"Somersault Sue", ""},
    {"Driftglass", ""},
    {"Hammerling", ""},
    {"The Cartographer", ""},
    {"Thistledown", ""},
    {"Sentrywick", ""},
    {"Knifebeak", "flight,aquatic"},
    {"Brother Embers", ""},
    {"Doctor Saltpeter", ""},
    {"Arcwright", ""},
    {"Moonmoth", ""},
    {"Gunmetal Gale", ""},
    {"Rivetrix", ""},
    {"Wyrmcaller", ""},
    {"Ember Widow", ""},
    {"Mister Mallet", ""},
    {"Ashgrove", ""},
    {"Skyrender", "flight"},
    {"Pale Courier", ""},
    {"Hinterland", ""},
    {"Iron Dowager", ""},
    {"Vectoria", ""},
    {"Scrimshaw", ""},
    {"Grackleby", ""},
    {"Frostwick", ""},
    {"Lady Jetstone", ""},
    {"Sparkgap", ""},
    {"Bramblejack", ""},
    {"Tollkeeper", ""},
    {"Cascadine", ""},
    {"Mawbreaker", ""},
    {"Smeltwright", ""},
    {"Velvet Vole", ""},
    {"Crankwell", ""},
};

// Kinds of people rather than individuals, worded so that a version name can stand in front, as
// the trio tips do: "the Rookie Riot Trooper". There are 20 here and 16 in ArchetypesB.
const TNameEntry ArchetypesA[] = {
    {"Street Enforcer", ""}, {"Riot Trooper", ""},      {"Gutter Brawler", ""},
    {"Void Acolyte", ""},    {"Shock Trooper", ""},     {"Brass Automaton", ""},
    {"Dock Runner", ""},     {"Cult Zealot", ""},       {"Arc Sentry", ""},
    {"Harbor Smuggler", ""}, {"Ashen Legionnaire", ""}, {"Skyguard Cadet", "flight"},
    {"Tunnel Rat", ""},      {"Iron Warden", ""},       {"Mire Stalker", ""},
    {"Gearwork Drone", ""},  {"Relic Hunter", ""},      {"Mist Agent", ""},
    {"Bastion Guard", ""},   {"Glimmer Scout", ""},
};

const TNameEntry ArchetypesB[] = {
    {"Cinder Cultist", ""},  {"Strike Marshal", ""},    {"Chrome Reaver", ""},
    {"Rooftop Sniper", ""},  {"Field Medic", ""},       {"Night Patrolman", ""},
    {"Lab Assistant", ""},   {"Hired Muscle", ""},      {"Rift Drifter", ""},
    {"Storm Courier", ""},   {"Deep Diver", "aquatic"}, {"Grave Robber", ""},
    {"Sky Pirate", ""},      {"Masked Vigilante", ""},  {"Wasteland Nomad", ""},
    {"Alley Cutthroat", ""},
};

// These spellings are repeated inside TeamPairsA, and no constant links the two tables. Renaming a
// team here means renaming it in the pairs as well, or the same team would appear under two names.
const std::string_view TeamsA[] = {
    "Avengers",           "Brotherhood",     "Defenders",  "Fantastic Four", "Hydra",
    "Masters of Evil",    "Minions of Doom", "Mystics",    "Police",         "SHIELD",
    "Sinister Syndicate", "Skrulls",         "Spider-Man", "X-Men"};

// Mystics and Police are listed in TeamsA too, so a team name alone does not tell which universe a
// figure belongs to.
const std::string_view TeamsB[] = {"Batman Ally",           "Batman Enemy",   "Green Lantern Corps",
                                   "Injustice League",      "Justice League", "Justice Society",
                                   "Legion of Superheroes", "Mystics",        "Police",
                                   "Superman Ally",         "Superman Enemy", "Teen Titans"};

// Two teams in one string, split by a single comma without a space. That works because no team
// name contains a comma, while several contain spaces or a hyphen: "Masters of Evil,Sinister
// Syndicate" can be split at the comma but not at a space. Both halves of each pair are entries of
// TeamsA.
const std::string_view TeamPairsA[] = {"X-Men,Brotherhood",
                                       "Avengers,Defenders",
                                       "Avengers,Fantastic Four",
                                       "Spider-Man,Avengers",
                                       "Masters of Evil,Sinister Syndicate",
                                       "SHIELD,Avengers",
                                       "Mystics,Defenders",
                                       "Hydra,Masters of Evil"};

// Both halves of each pair come from TeamsB. There are nine pairs here against eight in
// TeamPairsA, so the bound must again come from the span.
const std::string_view TeamPairsB[] = {"Justice League,Justice Society",
                                       "Batman Ally,Justice League",
                                       "Superman Ally,Justice League",
                                       "Teen Titans,Justice League",
                                       "Injustice League,Superman Enemy",
                                       "Batman Enemy,Injustice League",
                                       "Green Lantern Corps,Justice League",
                                       "Legion of Superheroes,Superman Ally",
                                       "Mystics,Justice Society"};

// Row order matters next to GiantFlavor: number 0 gets the text about a stone giant, which suits
// Megalith, and FlavorTitanor names the giant of row 1. Swapping these two rows would part the
// names from their stories wherever the row index is passed as Giant.
const TNameEntry GiantsTable[] = {
    {"Megalith", ""},
    {"Titanor the Undying", ""},
    {"Colossarch", ""},
    {"Leviathan Prime", "aquatic"},
    {"The Towering Marquis", ""},
    {"Monolith Rex", ""},
};

// Worded to follow a name, not to precede it: "Gloomwarden of Tomorrow" reads well, the reverse
// does not. New entries should keep that form. The list is the same for both universes.
const std::string_view EpithetsTable[] = {
    "Reborn",  "Unbound", "Prime",    "Ascendant", "of Tomorrow", "Resurgent",
    "Eternal", "Exiled",  "Returned", "Undaunted", "Renewed",     "Vanguard",
};

// One entry may be two words: "martial artist" holds a space, so a joined list of keywords needs
// some other separator to be taken apart again.
const std::string_view Keywords[] = {
    "soldier",   "scientist", "armored", "sorcerer",  "robot",          "alien",
    "speedster", "detective", "brawler", "spy",       "cosmic",         "undead",
    "monster",   "inventor",  "pirate",  "marksman",  "martial artist", "reporter",
    "cultist",   "mercenary", "royalty", "elemental",
};

// The eight pools hold ability numbers, and no pool names an ability twice, so a uniform draw
// gives its members equal weight. Order and length matter for repeatable output: TRandom::Pick
// scales the raw draw by the length. A draw at 15/16 of the engine's range gives index 7 in this
// pool of 8 (7.5 rounded down), but index 8 if a ninth entry were added (8.4). An edit that looks
// harmless can therefore change which powers a given seed yields.
const int MeleeSpeed[] = {aCharge,     aFlurry,  aLeapClimb, aHypersonic,
                          aPlasticity, aStealth, aPhasing,   aForceBlast};
// Values stay within 3 to 12, the attack block. aIncapacitate and aSmokeCloud are also in
// RangedAttack; the other four are found only in this pool.
const int MeleeAttack[] = {aSuperStrength, aBlades,       aPoison,
                           aStealEnergy,   aIncapacitate, aSmokeCloud};
// Values stay within 33 to 42. aImpervious and aInvulnerability are the two that RangedDefense
// lacks.
const int MeleeDefense[] = {aToughness, aImpervious,  aInvulnerability, aRegeneration,
                            aWillPower, aSuperSenses, aDefend};
// Values stay within 13 to 22. aCloseExpert and aBattleFury are the melee-only entries; the
// remaining four are shared with RangedDamage.
const int MeleeDamage[] = {aCloseExpert, aBattleFury, aShapeChange, aPerplex, aLeadership, aOutwit};
// Five of the seven also stand in MeleeSpeed; aRunningShot and aMindControl do not. Together the
// two speed pools cover the whole block 23 to 32, so an ability dropped from both could no longer
// be reached through PowerPool.
const int RangedSpeed[] = {aRunningShot, aStealth,   aPhasing,   aMindControl,
                           aForceBlast,  aLeapClimb, aHypersonic};
const int RangedAttack[] = {aPsychicBlast, aExplosion,   aPulseWave,
                            aIncapacitate, aTelekinesis, aSmokeCloud};
// aEnergyShield, aBarrier and aMastermind are in this pool only. The other five are shared with
// MeleeDefense.
const int RangedDefense[] = {aEnergyShield, aBarrier, aWillPower, aSuperSenses,
                             aMastermind,   aDefend,  aToughness, aRegeneration};
const int RangedDamage[] = {aRangedExpert, aProbability, aEnhancement, aSupport,
                            aPerplex,      aOutwit,      aLeadership,  aShapeChange};

// Tips per ability, indexed by ability number; the first three have none.
const std::vector<std::vector<std::string_view>> AbilityTipsTable = {
    {},
    {},
    {},
    {"Drop Smoke Cloud over the lane the opponent must cross; {n} turns a short walk into a "
     "costly one.",
     "Smoke Cloud does its best work in front of your own shooters: the opponent's figures "
     "inside it hit less often while yours keep firing."},
    {"Move {n} next to as many opposing figures as you can before using Poison; three "
     "adjacent targets means three clicks of damage for one action."},
    {"Save Psychic Blast for the figure that relies on Toughness or Impervious; damage from "
     "{n} goes straight through."},
    {"Leave a heavy object near your starting area. With Super Strength, {n} can pick it up on "
     "the way in and hit far above its printed damage.",
     "{n} can knock down walls with Super Strength; open a path for the slower members of "
     "your army."},
    {"Blades/Claws/Fangs makes every hit from {n} a gamble worth taking: the average roll is "
     "higher than its printed damage early on."},
    {"Incapacitate does not need to deal damage to win a game. Use {n} to keep the opponent's "
     "strongest attacker busy with tokens every turn."},
    {"Opponents tend to huddle together around their leaders; Energy Explosion lets {n} "
     "damage a whole group with one roll."},
    {"Pulse Wave switches off the defensive powers of every figure it hits. Aim {n} at "
     "clusters of Toughness and Invulnerability."},
    {"{n} heals as it hits with Steal Energy; keep it in close combat and it outlasts figures "
     "with bigger dials."},
    {"Telekinesis is as much a movement power as an attack: use {n} to drop a slow teammate "
     "right where the fight is."},
    {"Close Combat Expert lets {n} hit harder than its dial says; choose the figure with the "
     "highest point value as its first target."},
    {"Perplex is the quiet power that decides games. Raise an ally's attack by 1 on a key roll "
     "or lower an opponent's defense just enough for {n}'s friends to hit."},
    {"Opponents waste actions on {n} while Shape Change holds; place it where it draws fire "
     "away from the rest of your army."},
    {"Keep your ranged attackers adjacent to {n}: Enhancement adds a point of damage to each "
     "of their hits."},
    {"Ranged Combat Expert turns {n} into a precise shooter; pick off damaged figures from "
     "the edge of its range."},
    {"Use Probability Control on the opponent's big attack, not on your own small ones; {n} "
     "can turn a certain hit into a miss."},
    {"Battle Fury makes {n} immune to Mind Control and Incapacitate; send it after figures "
     "that rely on those powers."},
    {"{n} keeps the army fighting. Stay one square behind the front line and heal whoever "
     "took the first hit."},
    {"Outwit the power the opponent's plan depends on, such as Stealth or Invulnerability, "
     "and let the rest of your army finish the job while {n} stays safe."},
    {"Roll Leadership at the start of every turn; the extra action it sometimes gives pays for "
     "{n} many times over."},
    {"Force Blast pushes opponents off rooftops and out of hindering terrain; use {n} to "
     "break up a defensive position."},
    {"Hypersonic Speed lets {n} strike and get out of reach in one action. Never end its "
     "move in the open."},
    {"Plasticity pins opposing figures in place; put {n} next to the opponent's best shooter "
     "and keep it there."},
    {"Charge lets {n} cross half the map and still attack in the same action. Start it just "
     "outside the opponent's reach."},
    {"Flurry gives {n} two attacks per action; it is at its best against figures with low "
     "defense values."},
    {"Mind Control can turn the opponent's strongest figure against its own team; {n} pays "
     "for it in damage, so use it when the prize is worth it."},
    {"Leap/Climb lets {n} reach rooftops and skip past blockers; start it near elevated "
     "terrain."},
    {"Phasing lets {n} walk through walls; use it to reach the figures hiding behind blocking "
     "terrain."},
    {"Keep {n} in hindering terrain. With Stealth, opponents must come to it, and by then it "
     "has usually struck first."},
    {"Running Shot lets {n} move and fire in one action; it never needs to stand still to be "
     "useful."},
    {"Will Power lets {n} take a second action without pushing damage; push it hard in the "
     "turns that decide the game."},
    {"Impervious makes small attacks pointless against {n}; opponents must commit their best "
     "attackers to bring it down."},
    {"Mastermind lets {n} pass damage to cheaper figures; keep a few low-cost allies "
     "adjacent to it."},
    {"Energy Shield/Deflection makes {n} hard to shoot down; let it stand in the open and "
     "draw ranged attacks."},
    {"Super Senses gives {n} a chance to evade any hit; opponents who roll just enough will "
     "still miss one time in three."},
    {"Barrier blocks lines of fire and movement lanes; use {n} to wall off the opponent's "
     "shooters for a turn."},
    {"Toughness takes the edge off every hit; {n} can hold a doorway against several small "
     "attackers."},
    {"Adjacent allies use {n}'s defense value with Defend; build a tight formation around it."},
    {"Regeneration brings {n} back from the brink; pull it out of combat for a turn and heal "
     "before returning."},
    {"Invulnerability makes {n} the anchor of any army; only Psychic Blast and Pulse Wave get "
     "through reliably."},
};

// The marks stand for values of the figure in question: {n} its name and {p} its points. With
// Gloomwarden at 45 points the first template becomes "At 45 points, Gloomwarden is an easy fit
// for the last points of an army". A mark spelled differently here from what the substitution
// expects would end up in the text as it is.
const std::string_view GeneralTipsTable[] = {
    "At {p} points, {n} is an easy fit for the last points of an army and a cheap way to tie "
    "up an opposing attacker.",
    "{n} is at its best early in the game; plan its first two turns before you place it.",
    "Pair {n} with a figure that can heal; its top clicks are worth protecting.",
    "Do not let {n} be swarmed: two adjacent opponents can take it down before it acts.",
};

// Adds {r} for the range and {t} for the number of ranged targets. The wording sets conditions on
// the figure: the first template needs a range to quote, and the second speaks of targets in the
// plural and of two opponents at once, so it makes sense from {t} = 2 upward.
const std::string_view RangedTipsTable[] = {
    "With a range of {r}, {n} can stay out of most close-combat threats; keep it at the edge "
    "of its reach.",
    "{n} has {t} ranged targets; split its fire to finish off two damaged opponents at once.",
    "Give {n} a clear line of fire on the first turn: it does little while blocked by "
    "terrain.",
};

// The counterpart of RangedTipsTable. The first sentence states outright that the figure has no
// ranged attack, so it is true only of figures without one.
const std::string_view CloseTipsTable[] = {
    "{n} has no ranged attack, so close the distance quickly or let the opponent come to you.",
    "Keep {n} adjacent to the opponent's shooters; they cannot fire while it stands next to "
    "them.",
};

// {f} must be a single team name. A whole entry from the pair tables would give "other
// X-Men,Brotherhood members", comma included.
const std::string_view TeamTipsTable[] = {
    "Field {n} with other {f} members to make the most of their team ability.",
    "{n} brings the {f} team ability to any army; one or two teammates are enough to use it.",
};

// Separate from the general tips because the advice is the opposite: {p} is quoted as the cost of
// a whole army here, but as a filler for the last points there.
const std::string_view GiantTipsTable[] = {
    "At {p} points, {n} is an army on its own; in smaller games field it from a later start "
    "position instead of leaving it at home.",
    "Every turn the opponent spends shooting at {n} is a turn the rest of your army is left "
    "alone; march it straight up the middle.",
};

// {k} is the version and comes before the name in the second template, so it has to read as an
// adjective: with Rookie and Dock Runner it gives "Two copies of the Rookie Dock Runner". That
// sentence also sets the figure against unique ones, so it does not suit a unique figure.
const std::string_view TrioTipsTable[] = {
    "The {k} version of {n} is a solid pick for games of 200 points or more.",
    "Two copies of the {k} {n} cost less than most unique figures and cover more of the map.",
};

// A single entry, yet TRandom::Pick would still use up one engine value to choose it. Replacing
// such a pick by a direct [0] shifts every later random choice for the same seed.
const std::string_view VeteranTipsTable[] = {
    "The Veteran version of {n} keeps its best powers for longer than the Rookie and "
    "Experienced versions; it is worth the extra points.",
};

// The entries are consecutive pieces of one story and not alternatives, so their order must be
// kept. The count differs from FlavorTitanor, three against two; go by the size of the span.
const std::string_view FlavorMegalith[] = {
    "Nobody knows who raised the stone giant on the salt flats, only that it woke on the "
    "night the harbor lights went out.",
    "",
    "It walks in straight lines, through walls and whole city blocks, looking for something "
    "it lost before there were cities.",
};

const std::string_view FlavorTitanor[] = {
    "Titanor has fallen four times, and four times the ground has shaken as it stood up "
    "again.",
    "Each return leaves it larger, slower to anger and harder to turn aside.",
};

}  // namespace

// Zero selects the first table and any other value, negative ones included, the second; there is
// no range check. Two return statements are used since the arrays differ in length: a conditional
// expression over them would decay to a plain pointer and lose the size a span needs.
std::span<const TNameEntry> NamedCharacters(int Universe) {
  if (Universe == 0) return NamedA;
  return NamedB;
}

std::span<const TNameEntry> Archetypes(int Universe) {
  if (Universe == 0) return ArchetypesA;
  return ArchetypesB;
}

std::span<const std::string_view> Teams(int Universe) {
  if (Universe == 0) return TeamsA;
  return TeamsB;
}

// Must be called with the same universe as Teams for one figure, or the pair can name teams that
// the other table does not have.
std::span<const std::string_view> TeamPairs(int Universe) {
  if (Universe == 0) return TeamPairsA;
  return TeamPairsB;
}

std::span<const TNameEntry> Giants() { return GiantsTable; }
std::span<const std::string_view> Epithets() { return EpithetsTable; }
std::span<const std::string_view> KeywordWords() { return Keywords; }

// Melee chooses between the two styles and Row between the four dial rows. PowerPool(true,
// rowAttack), for instance, gives the six numbers of MeleeAttack, each of which can be used
// directly as an index into AbilityFlags or passed to AbilityTips. Both branches are turned into
// spans before the conditional picks one, because most of the paired arrays differ in length and
// would otherwise decay to pointers.
std::span<const int> PowerPool(bool Melee, TRow Row) {
  switch (Row) {
    case rowSpeed:
      return Melee ? std::span<const int>(MeleeSpeed) : std::span<const int>(RangedSpeed);
    case rowAttack:
      return Melee ? std::span<const int>(MeleeAttack) : std::span<const int>(RangedAttack);
    case rowDefense:
      return Melee ? std::span<const int>(MeleeDefense) : std::span<const int>(RangedDefense);
    default:
      // Damage has no case of its own, so a row added to TRow later would silently receive the
      // damage pools until it is given a case.
      return Melee ? std::span<const int>(MeleeDamage) : std::span<const int>(RangedDamage);
  }
}

// The result can be empty for two reasons that look alike to the caller: the number is out of
// range, or it is 0, 1 or 2, whose lists have no tips. Test for empty before handing the span to
// TRandom::Pick, which would index element 0 regardless. The table is made of vectors and filled
// at run time before main, so initializers of global objects in other files must not call this.
std::span<const std::string_view> AbilityTips(int Ability) {
  // Ability 42 returns the Invulnerability tip; 43 and -1 return an empty span instead of reading
  // outside the table.
  if (Ability < 0 || Ability >= static_cast<int>(AbilityTipsTable.size())) return {};
  return AbilityTipsTable[Ability];
}

std::span<const std::string_view> GeneralTips() { return GeneralTipsTable; }
std::span<const std::string_view> RangedTips() { return RangedTipsTable; }
std::span<const std::string_view> CloseTips() { return CloseTipsTable; }
std::span<const std::string_view> TeamTips() { return TeamTipsTable; }
std::span<const std::string_view> VeteranTips() { return VeteranTipsTable; }
std::span<const std::string_view> TrioTips() { return TrioTipsTable; }
std::span<const std::string_view> GiantTips() { return GiantTipsTable; }

// Giant 0 and every multiple of GiantFlavorCount share FlavorMegalith; all other numbers share
// FlavorTitanor. Raising the count therefore adds no third story by itself: it only makes the
// first one rarer, and a new text needs its own branch here.
std::span<const std::string_view> GiantFlavor(int Giant) {
  if (Giant % GiantFlavorCount == 0) return FlavorMegalith;
  return FlavorTitanor;
}

}  // namespace figdb
