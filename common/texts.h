// polydiv's texts on the console and in its plot, each once, in the order of
// the README's glossary. The plot's hint and the scale caption serve
// polydiv-roots' picture too, since both programs show pictures alike.
#pragma once

#include <array>

#include "common/text.h"

namespace polydiv::texts {

inline constexpr Text kDataFilePrompt =
    kTextOf<"Indtast navn på datafil: ", "Enter the name of the data file: ">;
// Around the data file's name: "Fejl - datafil <NAME> kan ikke åbnes".
inline constexpr Text kDataFileErrorBefore = kTextOf<"Fejl - datafil <", "Error - data file <">;
inline constexpr Text kDataFileErrorAfter = kTextOf<"> kan ikke åbnes", "> cannot be opened">;
inline constexpr Text kMenu = kTextOf<"Data til Regneark / Eureka / Begge (1/2/3): ",
                                      "Data for Spreadsheet / Eureka / Both (1/2/3): ">;
inline constexpr Text kStopped = kTextOf<"Program afbrudt", "Program stopped">;
inline constexpr Text kAfterHentdata = kTextOf<"Efter Hentdata", "After Hentdata">;
inline constexpr Text kNoProcessing = kTextOf<"Ingen behandling", "No processing">;
// The summary of a block: "max N:0 max D:1", then "N:" and "D:" with their
// coefficients.
inline constexpr Text kMaxN = kTextOf<"max N:", "max N:">;
inline constexpr Text kMaxD = kTextOf<" max D:", " max D:">;
inline constexpr Text kN = kTextOf<"N:", "N:">;
inline constexpr Text kD = kTextOf<"D:", "D:">;
inline constexpr Text kBadNumber = kTextOf<"Fejl i inddata tal:", "Error in the input, number:">;
inline constexpr Text kTooManyNumbers =
    kTextOf<"Fejl i inddata: mere end 21 tal på linjen",
            "Error in the input: more than 21 numbers on the line">;
inline constexpr Text kFileOpened = kTextOf<"Fil åbnet: ", "File opened: ">;
inline constexpr Text kSpreadsheetFile =
    kTextOf<"Tal til regneark ligger i fil: ", "Numbers for the spreadsheet are in file: ">;
inline constexpr Text kTableFile =
    kTextOf<"Tabel (CSV) ligger i fil: ", "Table (CSV) is in file: ">;
inline constexpr Text kEurekaFile =
    kTextOf<"Tal til Eureka ligger i fil: ", "Numbers for Eureka are in file: ">;
// Before the name, which ends with ">": "Fejl i filnavn - ikke dannet <NAME>".
inline constexpr Text kNotCreated =
    kTextOf<"Fejl i filnavn - ikke dannet <", "Error in the file name - not created <">;
inline constexpr Text kNoPowerSeries =
    kTextOf<"Fejl - ingen potensrække (D[0] = 0) - ikke dannet <",
            "Error - no power series (D[0] = 0) - not created <">;
inline constexpr Text kNoGraphics =
    kTextOf<"Fejl - grafikdriver ( BGI fil ) mangler / passer ikke ",
            "Error - graphics driver ( BGI file ) missing / does not fit ">;
inline constexpr Text kPlotTitle =
    kTextOf<"Resultat fra polynomisk division", "Result of the polynomial division">;
// The scale captions of a plot, "Skala: n:1  Tid:1.0000000" and
// "Skala:0.1000000"; the first puts a blank after the word.
inline constexpr Text kScale = kTextOf<"Skala:", "Scale:">;
inline constexpr Text kTime = kTextOf<"Tid", "Time">;
// Under a picture on a terminal, or on standard error where the wait reads
// another terminal than the one the picture is on.
inline constexpr Text kPressEnter = kTextOf<"Tryk Enter", "Press Enter">;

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
