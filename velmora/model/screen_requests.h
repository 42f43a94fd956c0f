// What the model's operations ask of the screens: measuring the foundations and a place that was built or
// given a new image (the station view) and hiding the message box. The screen manager implements it;
// with none set the model asks nothing, which is what a headless run and the tests want.
#pragma once

class iScreenRequests {
public:
    virtual ~iScreenRequests() = default;
    // Measures the first place with this type at (x, y) and builds its hit outline.
    virtual void SetupPlaceGeometry(int type, int x, int y) = 0;
    // Measures the sprite of the foundation with this id.
    virtual void MeasureFundament(int) { }
    // Sets the alpha of the message box's colour to 0; its other bytes stay.
    virtual void ClearMessageBoxAlpha() = 0;
};
