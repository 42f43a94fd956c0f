# cmake -DSOURCE=<data folder> -DDESTINATION=<program folder>/data -P CopyData.cmake
# Copies the data set; files already there with the same time stamp are skipped. The UTF-8 sources
# of the shipped defaults stay behind.
file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}" PATTERN "defaults" EXCLUDE)
