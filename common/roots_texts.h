// polydiv-roots' texts, each once, in the order of the README's glossary:
// its report, its complaints about a file, and its picture's captions. They
// stand in the lowest layer, so the reader, the report, the program and the
// picture reach them alike; the hint and the scale caption are polydiv's
// (common/texts.h).
#pragma once

#include <array>

#include "common/text.h"

namespace polydiv::roots_texts {

// The report.
inline constexpr Text kFile = kTextOf<"Fil: ">;
inline constexpr Text kDegree = kTextOf<"Grad: ">;
// Around the degree the file gives: " (a = 0 sænker graden fra 3)".
inline constexpr Text kDegreeLoweredBefore = kTextOf<" (a = 0 sænker graden fra ">;
inline constexpr Text kDegreeLoweredAfter = kTextOf<")">;
inline constexpr Text kRootsByModulus = kTextOf<"Rødder efter modul:">;
inline constexpr Text kRealPart = kTextOf<"Realdel">;
inline constexpr Text kImaginaryPart = kTextOf<"Imaginærdel">;
inline constexpr Text kModulus = kTextOf<"Modul">;
// The verdicts, each followed by the smallest modulus.
inline constexpr Text kStable =
    kTextOf<"stabil: alle rødder ligger uden for enhedscirklen; mindste modul">;
inline constexpr Text kNotStable =
    kTextOf<"ikke stabil: en rod ligger på eller inden for enhedscirklen; mindste modul">;
inline constexpr Text kConstant = kTextOf<"Ingen rødder: P(x) er konstant">;
inline constexpr Text kStableWithoutRoots = kTextOf<"stabil: ingen rødder">;
inline constexpr Text kZero = kTextOf<"Ingen rødder: P(x) er 0">;
inline constexpr Text kZeroNotStable = kTextOf<"ikke stabil: P(x) er 0 for alle x">;
inline constexpr Text kStandardInput = kTextOf<"(standardinddata)">;

// What is wrong with a file, after "NAME:LINE: ".
inline constexpr Text kEmpty = kTextOf<"filen er tom">;
// Before what the line should hold: "linjen mangler: ventede en tom linje".
inline constexpr Text kLineMissing = kTextOf<"linjen mangler: ">;
inline constexpr Text kExpected = kTextOf<"ventede ">;
inline constexpr Text kTekst1Line = kTextOf<"kommentarlinjen \"; \" med TEKST1">;
inline constexpr Text kTekst2Line = kTextOf<"kommentarlinjen \"; \" med TEKST2">;
inline constexpr Text kFileNameLine = kTextOf<"\"; fil:\" med filens navn">;
inline constexpr Text kEmptyLine = kTextOf<"en tom linje">;
inline constexpr Text kDegreeForms =
    kTextOf<"\"$ COMPLEX = YES\" eller \"0`gradsligning: \" og et tal">;
// A letter's line: "ventede "a = tal"".
inline constexpr Text kNumber = kTextOf<"tal">;
// "ventede bogstavet c, men linjen har b (linjerne går fra sidste bogstav op til a)".
inline constexpr Text kLetter = kTextOf<"ventede bogstavet ">;
inline constexpr Text kButLineHas = kTextOf<", men linjen har ">;
inline constexpr Text kLetterOrder = kTextOf<" (linjerne går fra sidste bogstav op til a)">;
// "ventede bogstavet b som nummer 2 i Poly(x, ...)".
inline constexpr Text kAsNumber = kTextOf<" som nummer ">;
inline constexpr Text kInPoly = kTextOf<" i Poly(x, ...)">;
inline constexpr Text kLetterCount = kTextOf<"Poly(x, ...) skal have 2 til 21 bogstaver (a til u)">;
// Around the number as the file has it: "filen slutter midt i linjen: "-5.0000000000E-0" kan
// være afkortet".
inline constexpr Text kEndsInLine = kTextOf<"filen slutter midt i linjen: ">;
inline constexpr Text kMayBeCut = kTextOf<" kan være afkortet">;
inline constexpr Text kNotANumber = kTextOf<" er ikke et tal">;
inline constexpr Text kOutOfRange = kTextOf<" ligger uden for talområdet (1.7E+38)">;
inline constexpr Text kNotEka = kTextOf<"linjen hører ikke til en .EKA-fil">;
inline constexpr Text kCannotOpen = kTextOf<"filen kan ikke åbnes">;
inline constexpr Text kCannotRead = kTextOf<"filen kan ikke læses">;
inline constexpr Text kTooLarge = kTextOf<"filen er for stor til at være en .EKA-fil">;
inline constexpr Text kUnsettled = kTextOf<"rødderne kunne ikke beregnes">;
// After "polydiv-roots: ".
inline constexpr Text kOutputFailed = kTextOf<"standarduddata kan ikke skrives">;
inline constexpr Text kNoGraphics = kTextOf<"ingen grafik - billederne kan ikke vises">;

// The picture's captions; the axes are the report's columns.
inline constexpr Text kPictureTitle = kTextOf<"Inverse rødder 1/z og enhedscirklen">;
inline constexpr Text kPictureStable = kTextOf<"stabil: alle 1/z inden for enhedscirklen">;
inline constexpr Text kPictureNotStable =
    kTextOf<"ikke stabil: en 1/z på eller uden for enhedscirklen">;
// After the count: "2 uden for billedet".
inline constexpr Text kBeyondPicture = kTextOf<" uden for billedet">;

// Every text above, in order, for the test that the glossary holds them.
inline constexpr std::array kAll = {
    kFile,
    kDegree,
    kDegreeLoweredBefore,
    kDegreeLoweredAfter,
    kRootsByModulus,
    kRealPart,
    kImaginaryPart,
    kModulus,
    kStable,
    kNotStable,
    kConstant,
    kStableWithoutRoots,
    kZero,
    kZeroNotStable,
    kStandardInput,
    kEmpty,
    kLineMissing,
    kExpected,
    kTekst1Line,
    kTekst2Line,
    kFileNameLine,
    kEmptyLine,
    kDegreeForms,
    kNumber,
    kLetter,
    kButLineHas,
    kLetterOrder,
    kAsNumber,
    kInPoly,
    kLetterCount,
    kEndsInLine,
    kMayBeCut,
    kNotANumber,
    kOutOfRange,
    kNotEka,
    kCannotOpen,
    kCannotRead,
    kTooLarge,
    kUnsettled,
    kOutputFailed,
    kNoGraphics,
    kPictureTitle,
    kPictureStable,
    kPictureNotStable,
    kBeyondPicture,
};

}  // namespace polydiv::roots_texts
