# Builds the folder a new user's device is copied from: the program file the clock searches for,
# the skins folder and a skin-choice file holding 0. Skins already in the folder are kept.
set(application "${TEMPLATE}/My Documents/ZuboClock")
file(MAKE_DIRECTORY "${application}/skins")
file(WRITE "${application}/ZuboClock.exe" "Zubo Clock\n")
file(WRITE "${application}/skins/ZuboClockData" "0")
