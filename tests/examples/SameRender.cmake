# Runs render-form and tavrel render on the same form with the same size and fails unless both
# succeed and write the same bytes.
#   cmake -DRENDER_FORM=... -DTAVREL=... -DFORM=... -DOUT=... [-DSIZE=WxH] [-DEXPECTED=PNG]
#         -P SameRender.cmake
# With EXPECTED, the picture must also show that file's pixels.
file(REMOVE ${OUT}-render-form.png ${OUT}-tavrel.png)
set(SizeArgs "")
if(SIZE)
  set(SizeArgs --size ${SIZE})
endif()
execute_process(COMMAND ${RENDER_FORM} ${FORM} ${OUT}-render-form.png ${SizeArgs}
                RESULT_VARIABLE ExampleResult)
execute_process(COMMAND ${TAVREL} render ${FORM} -o ${OUT}-tavrel.png ${SizeArgs}
                RESULT_VARIABLE TavrelResult)
if(NOT ExampleResult EQUAL 0 OR NOT TavrelResult EQUAL 0)
  message(FATAL_ERROR "render-form exited ${ExampleResult}, tavrel render ${TavrelResult}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}-render-form.png ${OUT}-tavrel.png
                RESULT_VARIABLE Different)
if(Different)
  message(FATAL_ERROR "render-form and tavrel render wrote different pictures of ${FORM}")
endif()
if(EXPECTED)
  execute_process(COMMAND ${CMAKE_COMMAND} -DTAVREL=${TAVREL} -DA=${OUT}-render-form.png
                          -DB=${EXPECTED} -DOUT=${OUT}-expected -P
                          ${CMAKE_CURRENT_LIST_DIR}/SamePixels.cmake RESULT_VARIABLE Different)
  if(Different)
    message(FATAL_ERROR "the picture of ${FORM} is no longer ${EXPECTED}")
  endif()
endif()
