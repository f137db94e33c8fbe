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
inline constexpr Text kFile = kTextOf<"Fil: ", "File: ">;
inline constexpr Text kDegree = kTextOf<"Grad: ", "Degree: ">;
// Around the degree the file gives: " (a = 0 sænker graden fra 3)".
inline constexpr Text kDegreeLoweredBefore =
    kTextOf<" (a = 0 sænker graden fra ", " (a = 0 lowers the degree from ">;
inline constexpr Text kDegreeLoweredAfter = kTextOf<")", ")">;
inline constexpr Text kRootsByModulus = kTextOf<"Rødder efter modul:", "Roots by modulus:">;
inline constexpr Text kRealPart = kTextOf<"Realdel", "Real part">;
inline constexpr Text kImaginaryPart = kTextOf<"Imaginærdel", "Imaginary part">;
inline constexpr Text kModulus = kTextOf<"Modul", "Modulus">;
// The verdicts, each followed by the smallest modulus.
inline constexpr Text kStable =
    kTextOf<"stabil: alle rødder ligger uden for enhedscirklen; mindste modul",
            "stable: all roots lie outside the unit circle; smallest modulus">;
inline constexpr Text kNotStable =
    kTextOf<"ikke stabil: en rod ligger på eller inden for enhedscirklen; mindste modul",
            "not stable: a root lies on or inside the unit circle; smallest modulus">;
inline constexpr Text kConstant =
    kTextOf<"Ingen rødder: P(x) er konstant", "No roots: P(x) is constant">;
inline constexpr Text kStableWithoutRoots = kTextOf<"stabil: ingen rødder", "stable: no roots">;
inline constexpr Text kZero = kTextOf<"Ingen rødder: P(x) er 0", "No roots: P(x) is 0">;
inline constexpr Text kZeroNotStable =
    kTextOf<"ikke stabil: P(x) er 0 for alle x", "not stable: P(x) is 0 for all x">;
inline constexpr Text kStandardInput = kTextOf<"(standardinddata)", "(standard input)">;

// What is wrong with a file, after "NAME:LINE: ".
inline constexpr Text kEmpty = kTextOf<"filen er tom", "the file is empty">;
// Before what the line should hold: "linjen mangler: ventede en tom linje".
inline constexpr Text kLineMissing = kTextOf<"linjen mangler: ", "the line is missing: ">;
inline constexpr Text kExpected = kTextOf<"ventede ", "expected ">;
inline constexpr Text kTekst1Line =
    kTextOf<"kommentarlinjen \"; \" med TEKST1", "the comment line \"; \" with TEKST1">;
inline constexpr Text kTekst2Line =
    kTextOf<"kommentarlinjen \"; \" med TEKST2", "the comment line \"; \" with TEKST2">;
inline constexpr Text kFileNameLine =
    kTextOf<"\"; fil:\" med filens navn", "\"; fil:\" with the file's name">;
inline constexpr Text kEmptyLine = kTextOf<"en tom linje", "an empty line">;
inline constexpr Text kDegreeForms =
    kTextOf<"\"$ COMPLEX = YES\" eller \"0`gradsligning: \" og et tal",
            "\"$ COMPLEX = YES\" or \"0`gradsligning: \" and a number">;
// A letter's line: "ventede "a = tal"".
inline constexpr Text kNumber = kTextOf<"tal", "number">;
// "ventede bogstavet c, men linjen har b (linjerne går fra sidste bogstav op til a)".
inline constexpr Text kLetter = kTextOf<"ventede bogstavet ", "expected the letter ">;
inline constexpr Text kButLineHas = kTextOf<", men linjen har ", ", but the line has ">;
inline constexpr Text kLetterOrder = kTextOf<" (linjerne går fra sidste bogstav op til a)",
                                             " (the lines go from the last letter up to a)">;
// "ventede bogstavet b som nummer 2 i Poly(x, ...)".
inline constexpr Text kAsNumber = kTextOf<" som nummer ", " as number ">;
inline constexpr Text kInPoly = kTextOf<" i Poly(x, ...)", " in Poly(x, ...)">;
inline constexpr Text kLetterCount = kTextOf<"Poly(x, ...) skal have 2 til 21 bogstaver (a til u)",
                                             "Poly(x, ...) must have 2 to 21 letters (a to u)">;
// Around the number as the file has it: "filen slutter midt i linjen: "-5.0000000000E-0" kan
// være afkortet".
inline constexpr Text kEndsInLine =
    kTextOf<"filen slutter midt i linjen: ", "the file ends inside the line: ">;
inline constexpr Text kMayBeCut = kTextOf<" kan være afkortet", " may be cut short">;
inline constexpr Text kNotANumber = kTextOf<" er ikke et tal", " is not a number">;
inline constexpr Text kOutOfRange =
    kTextOf<" ligger uden for talområdet (1.7E+38)", " lies beyond the range of numbers (1.7E+38)">;
inline constexpr Text kNotEurekaFile =
    kTextOf<"linjen hører ikke til en .EKA-fil", "the line does not belong in a .EKA file">;
inline constexpr Text kCannotOpen = kTextOf<"filen kan ikke åbnes", "the file cannot be opened">;
inline constexpr Text kCannotRead = kTextOf<"filen kan ikke læses", "the file cannot be read">;
inline constexpr Text kTooLarge =
    kTextOf<"filen er for stor til at være en .EKA-fil", "the file is too large to be a .EKA file">;
inline constexpr Text kUnsettled =
    kTextOf<"rødderne kunne ikke beregnes", "the roots could not be computed">;
// After "polydiv-roots: ".
inline constexpr Text kOutputFailed =
    kTextOf<"standarduddata kan ikke skrives", "standard output cannot be written">;
inline constexpr Text kNoGraphics = kTextOf<"ingen grafik - billederne kan ikke vises",
                                            "no graphics - the pictures cannot be shown">;

// The picture's captions; the axes are the report's columns.
inline constexpr Text kPictureTitle =
    kTextOf<"Inverse rødder 1/z og enhedscirklen", "Inverse roots 1/z and the unit circle">;
inline constexpr Text kPictureStable =
    kTextOf<"stabil: alle 1/z inden for enhedscirklen", "stable: all 1/z inside the unit circle">;
inline constexpr Text kPictureNotStable =
    kTextOf<"ikke stabil: en 1/z på eller uden for enhedscirklen",
            "not stable: a 1/z on or outside the unit circle">;
// After the count: "2 uden for billedet".
inline constexpr Text kBeyondPicture = kTextOf<" uden for billedet", " beyond the picture">;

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
    kNotEurekaFile,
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
