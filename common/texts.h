// polydiv's texts on the console and in its plot, each once, in the order of
// the README's glossary. The plot's hint and the scale caption serve
// polydiv-roots' picture too, since both programs show pictures alike.
#pragma once

#include <array>

#include "common/text.h"

namespace polydiv::texts {

inline constexpr Text kDataFilePrompt = kTextOf<"Indtast navn på datafil: ">;
// Around the data file's name: "Fejl - datafil <NAME> kan ikke åbnes".
inline constexpr Text kDataFileErrorBefore = kTextOf<"Fejl - datafil <">;
inline constexpr Text kDataFileErrorAfter = kTextOf<"> kan ikke åbnes">;
inline constexpr Text kMenu = kTextOf<"Data til Regneark / Eureka / Begge (1/2/3): ">;
inline constexpr Text kStopped = kTextOf<"Program afbrudt">;
inline constexpr Text kAfterHentdata = kTextOf<"Efter Hentdata">;
inline constexpr Text kNoProcessing = kTextOf<"Ingen behandling">;
// The summary of a block: "max N:0 max D:1", then "N:" and "D:" with their
// coefficients.
inline constexpr Text kMaxN = kTextOf<"max N:">;
inline constexpr Text kMaxD = kTextOf<" max D:">;
inline constexpr Text kN = kTextOf<"N:">;
inline constexpr Text kD = kTextOf<"D:">;
inline constexpr Text kBadNumber = kTextOf<"Fejl i inddata tal:">;
inline constexpr Text kTooManyNumbers = kTextOf<"Fejl i inddata: mere end 21 tal på linjen">;
inline constexpr Text kFileOpened = kTextOf<"Fil åbnet: ">;
inline constexpr Text kSpreadsheetFile = kTextOf<"Tal til regneark ligger i fil: ">;
inline constexpr Text kTableFile = kTextOf<"Tabel (CSV) ligger i fil: ">;
inline constexpr Text kEurekaFile = kTextOf<"Tal til Eureka ligger i fil: ">;
// Before the name, which ends with ">": "Fejl i filnavn - ikke dannet <NAME>".
inline constexpr Text kNotCreated = kTextOf<"Fejl i filnavn - ikke dannet <">;
inline constexpr Text kNoPowerSeries =
    kTextOf<"Fejl - ingen potensrække (D[0] = 0) - ikke dannet <">;
inline constexpr Text kNoGraphics =
    kTextOf<"Fejl - grafikdriver ( BGI fil ) mangler / passer ikke ">;
inline constexpr Text kPlotTitle = kTextOf<"Resultat fra polynomisk division">;
// The scale captions of a plot, "Skala: n:1  Tid:1.0000000" and
// "Skala:0.1000000"; the first puts a blank after the word.
inline constexpr Text kScale = kTextOf<"Skala:">;
inline constexpr Text kTime = kTextOf<"Tid">;
// Under a picture on a terminal, or on standard error where the wait reads
// another terminal than the one the picture is on.
inline constexpr Text kPressEnter = kTextOf<"Tryk Enter">;

// Every text above, in order, for the test that the glossary holds them.
inline constexpr std::array kAll = {
    kDataFilePrompt,
    kDataFileErrorBefore,
    kDataFileErrorAfter,
    kMenu,
    kStopped,
    kAfterHentdata,
    kNoProcessing,
    kMaxN,
    kMaxD,
    kN,
    kD,
    kBadNumber,
    kTooManyNumbers,
    kFileOpened,
    kSpreadsheetFile,
    kTableFile,
    kEurekaFile,
    kNotCreated,
    kNoPowerSeries,
    kNoGraphics,
    kPlotTitle,
    kScale,
    kTime,
    kPressEnter,
};

}  // namespace polydiv::texts
