# The layer test's own check: on a small tree with known breaches it must fail and name each one.
#   cmake -DCHECKER=<check_layers.cmake> -DFIXTURE=<tree> -DWIDGET_HEADER_DIRS=<dir;...> -P ...
execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} "-DWIDGET_HEADER_DIRS=${WIDGET_HEADER_DIRS}"
            -P ${CHECKER}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the layer test passed a tree that breaks its layers:\n${output}")
endif()
foreach(expected
        "runtime/clock.h: includes ui/widget.h, but runtime/ may not include ui/"
        "model/record.h: includes <QWidget>, but model/ may not use widgets"
        "stray/ holds C++ but has no row"
        "3 breaches of the layers")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the layer test did not report \"${expected}\":\n${output}")
    endif()
endforeach()
message(STATUS "the layer test reports every breach of the sample tree")
