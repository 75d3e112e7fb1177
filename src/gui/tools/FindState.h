#pragma once

#include <QString>

// What the find window keeps for the run: `hladat`, the last text typed into
// its search field. It is not stored, so the next run starts empty; a find
// window opened again shows it.
class FindState {
public:
    QString hladat;
};
