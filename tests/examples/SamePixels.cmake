# Fails unless two pictures hold the same pixels, whatever their files' compression: each is
# written again as a 24-bit BMP by tavrel composite and the two are compared byte for byte.
#   cmake -DTAVREL=... -DA=PICTURE -DB=PICTURE -DOUT=PREFIX -P SamePixels.cmake
foreach(Side A B)
  execute_process(COMMAND ${TAVREL} composite ${${Side}} -o ${OUT}-${Side}.bmp
                  RESULT_VARIABLE Result)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "tavrel composite could not read ${${Side}}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}-A.bmp ${OUT}-B.bmp
                RESULT_VARIABLE Different)
if(Different)
  message(FATAL_ERROR "${A} and ${B} show different pixels")
endif()
