#include "palette_system_colours.h"

const SystemColourElement kSystemColourElements[kSystemColourCount] = {
    {0, "Scrollbar", kPaletteRelativeWhite},      {1, "Background", kPaletteRelativeBlack},
    {2, "ActiveTitle", kPaletteRelativeBlack},    {3, "InactiveTitle", kPaletteRelativeWhite},
    {4, "Menu", kPaletteRelativeWhite},           {5, "Window", kPaletteRelativeWhite},
    {6, "WindowFrame", kPaletteRelativeBlack},    {7, "MenuText", kPaletteRelativeBlack},
    {8, "WindowText", kPaletteRelativeBlack},     {9, "TitleText", kPaletteRelativeWhite},
    {10, "ActiveBorder", kPaletteRelativeWhite},  {11, "InactiveBorder", kPaletteRelativeWhite},
    {12, "AppWorkspace", kPaletteRelativeWhite},  {13, "Hilight", kPaletteRelativeBlack},
    {14, "HilightText", kPaletteRelativeWhite},   {15, "ButtonFace", kPaletteRelativeWhite},
    {16, "ButtonShadow", kPaletteRelativeBlack},  {17, "GrayText", kPaletteRelativeBlack},
    {18, "ButtonText", kPaletteRelativeBlack},    {19, "InactiveTitleText", kPaletteRelativeBlack},
    {20, "ButtonHilight", kPaletteRelativeBlack}, {21, "ButtonDkShadow", kPaletteRelativeBlack},
    {22, "ButtonLight", kPaletteRelativeWhite},   {23, "InfoText", kPaletteRelativeBlack},
    {24, "InfoWindow", kPaletteRelativeWhite},
};
