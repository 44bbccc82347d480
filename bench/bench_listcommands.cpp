// The list commands with half of the rows selected, at 10,000 and 100,000 rows: the ratio
// of the two sizes shows whether a command is linear (about 10) or quadratic (about 100).
#include "benchpairs.h"
#include "benchrows.h"

#include "core/commands/positioncommands.h"
#include "core/commands/randomfraction.h"
#include "core/commands/removecommands.h"
#include "core/commands/rowselection.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/rowdisposal.h"

#include <vector>

namespace {

enum class Command { MoveToTop, MoveToBottom, Shuffle, Remove, MoveUp };

// Every other row selected, starting with the second, so Move Up has work to do.
void SelectHalf(MainList& list) {
    std::vector<char> flags(std::size_t(list.count()), 0);
    for (std::size_t i = 1; i < flags.size(); i += 2) flags[i] = 1;
    SetSelectedRows(*list.selectionModel(), *list.model(), flags);
}

template <Command C>
void Run(benchmark::State& state, int rows) {
    MainList list;
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(rows));
    for (auto _ : state) {
        state.PauseTiming();
        // Removed rows are freed by a background thread after the command has returned;
        // let it finish outside the measured time so it does not slow the next run.
        FinishRowDisposal();
        if (C == Command::Remove && list.count() < BenchRows::Scaled(rows)) {
            list.model()->clear();
            BenchRows::FillRealisticRows(list, BenchRows::Scaled(rows));
        }
        SelectHalf(list);
        ListTarget target{*list.model(), *list.selectionModel(), list.PlaylistChanged};
        state.ResumeTiming();
        switch (C) {
        case Command::MoveToTop: MoveToTop(target); break;
        case Command::MoveToBottom: MoveToBottom(target); break;
        case Command::Shuffle: {
            int intensity = 0;
            ShuffleSelection(target, intensity, [] { return 0.5; });
            break;
        }
        case Command::Remove: RemoveItems(target); break;
        case Command::MoveUp: MoveUp(target); break;
        }
    }
}

template <Command C> void Large(benchmark::State& s) { Run<C>(s, 100000); }
template <Command C> void Small(benchmark::State& s) { Run<C>(s, 10000); }

const int registered = [] {
    RegisterPair("move_to_top_100k_vs_10k", Large<Command::MoveToTop>, Small<Command::MoveToTop>, 15.0,
                 "Move to Top, half selected, 100k vs 10k rows");
    RegisterPair("move_to_bottom_100k_vs_10k", Large<Command::MoveToBottom>, Small<Command::MoveToBottom>, 15.0,
                 "Move to Bottom, half selected, 100k vs 10k rows");
    RegisterPair("shuffle_100k_vs_10k", Large<Command::Shuffle>, Small<Command::Shuffle>, 15.0,
                 "Shuffle Selection, half selected, 100k vs 10k rows");
    RegisterPair("remove_100k_vs_10k", Large<Command::Remove>, Small<Command::Remove>, 15.0,
                 "Remove Items, half selected, 100k vs 10k rows");
    RegisterPair("move_up_100k_vs_10k", Large<Command::MoveUp>, Small<Command::MoveUp>, 15.0,
                 "Move Up, half selected, 100k vs 10k rows");
    return 0;
}();

}  // namespace
