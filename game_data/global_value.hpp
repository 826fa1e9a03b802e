// The shared progress values of the game: lives, coins, darts, scrolls and the highest level,
// kept in the engine's persistent store under fixed keys, plus a few values that live only
// while the game runs (the numbered level being played, the dart cap, the sound switches and
// the names of keys that several screens share).
//
// Every member is static so that any component can reach them without a reference. The store
// belongs to an engine, so the facade is bound to the running engine once with attach(): that
// binding is the one global the game keeps besides its named singletons (the Instance members).
// The program attaches in its engine set-up; tests attach per engine. The binding ends by
// itself when its engine is destroyed.
#pragma once
#include <string>

namespace rt {
class Engine;
}

class GlobalValue {
public:
    // ---- values of this run only
    // Number of the level map of the numbered-map flow; -1 until the player picks one there.
    static inline int levelPlaying = -1;
    // Key names shared with the menus and windows that read them directly.
    static inline std::string WorldReached = "WorldReached";
    static inline std::string Coins = "Coins";
    static inline std::string Character = "Character";
    static inline std::string ChoosenCharacterID = "choosenCharacterID";
    static inline std::string ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";
    // Dart cap; the game defaults object replaces it with its own value before its first frame.
    static inline int normalBulletLimited = 6;
    static inline bool isSound = true;
    static inline bool isMusic = true;

    // ---- the engine whose store holds the progress
    // Attaching another engine replaces the binding; nullptr detaches.
    static void attach(rt::Engine* engine);
    static void detach();
    static bool attached();

    // ---- stored progress. Every set writes to the store at once; nothing is cached.
    // Without an engine attached a read gives the key's default and a write is reported to the
    // current log (rt::Log::current) and lost. A stored value of another type reads as the default, with a warning
    // naming the key (once per key while the engine stays attached).
    static int SaveLives();
    // Lives never go below 0.
    static void SetSaveLives(int value);
    // Default: defaultCoin of the game defaults object when it exists, else 99999.
    static int SavedCoins();
    // Stored unchanged, also when negative.
    static void SetSavedCoins(int value);
    // The stored stock clamped to 0 .. normalBulletLimited (the stock itself is kept as set).
    static int Bullets();
    static void SetBullets(int value);
    static int Scroll();
    static void SetScroll(int value);
    static int LevelHighest();
    static void SetLevelHighest(int value);
    static int getDartLimited();

    // Scroll pickups are remembered under "AteScroll" + level + scroll in decimal, without
    // separators, so level 1 scroll 12 and level 11 scroll 2 share one key.
    static std::string scrollKey(int level, int scrollID);
    // For the level of levelPlaying.
    static void SetScrollLevelAte(int scrollID);
    static bool IsScrollLevelAte(int scrollID);
    static bool IsScrollLevelAte(int level, int scrollID);
};
