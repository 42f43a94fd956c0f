// A car model: its sprites for the four directions and the parameters the script sets.
#pragma once

#include <string>
#include <vector>

struct AutoType {
    int Id = 0;
    std::vector<std::string> Sprites = std::vector<std::string>(4);  // per direction, parallel to Directions
    int Kind = 0;                                                    // kind matched by GetRandomAuto
    int Person = 0;                                                  // driver value
    int Tank = 0;                                                    // tank value
    int SpecialPlaceType = 0;  // place type this car needs specially, 0 none; such cars are never chosen at random
    int CarClass = 0;          // class 4: race cars
    std::vector<int> Directions = {1, 3, 7, 9};
};
