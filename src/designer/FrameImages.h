#pragma once
// The main frame's image list, index by index. The frame draws the list in
// this order (app/Artwork.cpp) and shows the command images on its actions,
// menus and tool buttons; the designer copies the two placeholder pictures
// into image elements, where they appear on the report page. Indices 3 to 5
// and 9 to 13 hold spare pictures that nothing shows.
enum TFrameImage : int {
    imgEditCut = 0,
    imgEditCopy = 1,
    imgEditPaste = 2,
    imgFileNew = 6,
    imgFileOpen = 7,
    imgFileSave = 8,
    imgPrntPreview = 14,
    imgWindowTileHorizontal = 15,
    imgWindowTileVertical = 16,
    imgWindowCascade = 17,
    imgAddBand = 18,
    imgLabelTool = 19,
    imgShapeTool = 20,
    imgMemoTool = 21,
    imgDBTextTool = 22,
    imgQRepProp = 23,
    imgDBImageTool = 24,
    imgNewImagePicture = 25,  // a new image element's picture: a black square outline
    imgMissingPicture = 26,   // a loaded image element whose file does not exist: the outline crossed
    imgExprTool = 27,
    imgImageTool = 28,
    imgCount = 29
};

// An action with no image.
inline constexpr int imgNone = -1;
