#pragma once
// The help text of the rules box, as written: hard line breaks inside the paragraphs, an empty
// line between them. The window joins each paragraph into one line when it is first activated.

namespace vantrel {

inline constexpr const char* kRulesDesignText =
    R"(Here are the rules of play, as sent in by a player who
wanted to know the odds of winning this patience game.

Deal the cards one at a time onto a waste pile while calling
the ranks in order: Ace, Two, Three and so on up to King, then
Ace again, right through the deck. A card of the rank just
called is a hit and goes to the foundation pile.

You may redeal as often as you like, and the calling carries
on from where it stopped rather than going back to Ace. Three
passes in a row through the deck without a hit (three strikes)
lose the game.

If ten cards or fewer are left when you lose, you may count the
game as a "Moral Victory", an option found in a book of patience
games from the early 1970s.
----------------------

This program plays a great many games to estimate the chance of
winning for each variant. The variant with unlimited redeals is
represented by 13 non-move cycles.

Once a set of games has been played, any of the first 100
selected winning games can be replayed by clicking its deck,
and a separate display then details the cards played.

Version 2 adds statistics on the length of games and a page
showing how the number of strikes is distributed over the
winning games.)";

}  // namespace vantrel
