# Engine flow procedures, read half: what the flow bar's Read runs. The values
# come from the engine variables the option pages set; they are only ever
# passed on as words, never evaluated.

# The value of an engine variable, "" when it is unset or "not set".
proc _gc_value {name} {
    upvar #0 $name value
    if {![info exists value] || $value eq "not set"} {
        return ""
    }
    return $value
}

# A list variable. The option pages write a list with its braces and blanks
# inside them ("{ a.v b.v }" as the value itself): that counts as the list
# inside. Any other single element, such as [list "/a b.v"], is one item.
proc _gc_list {name} {
    set value [_gc_value $name]
    if {[llength $value] == 1 && [regexp {^\s.*\s$} [lindex $value 0]]} {
        set value [lindex $value 0]
    }
    set out {}
    foreach item $value {
        lappend out [string trim $item]
    }
    return $out
}

# A fresh read: the previous design goes.
proc _gc_read_init {} {
    clean_all
    return
}

# Reads the files of input_file_list (VHDL first, then Verilog), elaborates
# the top-level unit named by module / entity, loads the target library and
# applies the constraint files of control (safely evaluated, never run as
# scripts).
proc _gc_read {} {
    set target [_gc_value target]
    if {$target ne ""} {
        if {[catch {load_library $target} reason]} {
            puts "Warning: target library $target not loaded: $reason"
        }
    }
    set vhdl {}
    set verilog {}
    set constraints {}
    foreach file [_gc_list input_file_list] {
        switch -- [string tolower [file extension $file]] {
            .vhd - .vhdl - .vho {lappend vhdl $file}
            .v - .sv - .vh - .vlg - .verilog {lappend verilog $file}
            .ctr {lappend constraints $file}
            default {read [list $file]}
        }
    }
    if {[llength $vhdl] == 0 && [llength $verilog] == 0} {
        error "Error: No HDL files to read: input_file_list is empty"
    }
    if {[llength $vhdl]} {
        read -format VHDL -dont_elaborate $vhdl
    }
    if {[llength $verilog]} {
        read -format Verilog -dont_elaborate $verilog
    }
    if {[llength $verilog]} {
        set command [list elaborate]
        if {[_gc_value module] ne ""} {
            lappend command [_gc_value module]
        }
        if {[_gc_value parameters] ne ""} {
            lappend command -parameters [_gc_list parameters]
        }
    } else {
        set command [list elaborate]
        if {[_gc_value entity] ne ""} {
            lappend command [_gc_value entity]
            if {[_gc_value architecture] ne ""} {
                lappend command -architecture [_gc_value architecture]
            }
        }
        if {[_gc_value generic] ne ""} {
            lappend command -generics [_gc_list generic]
        }
    }
    {*}$command
    foreach file [concat $constraints [_gc_list control]] {
        source -format CTR $file
    }
    return
}

# Engine flow procedures, run half: what the flow bar's Run Flow runs.

# Before a run: the target library, when one is set, must load and the part
# must come in the package chosen, so a missing or broken technology file or
# an impossible device stops the flow before anything is read.
proc _gc_run_init {} {
    set target [_gc_value target]
    if {$target ne ""} {
        load_library $target
        check_device $target
    }
    return
}

# The optimize switches the engine variables of the RunTime group ask for.
proc _gc_optimize_switches {} {
    set switches {}
    switch -- [_gc_value optimize_for] {
        delay {lappend switches -delay}
        auto {lappend switches -auto}
        default {lappend switches -area}
    }
    if {[_gc_value effort] eq "standard"} {
        lappend switches -effort standard
        if {[llength [_gc_list pass]]} {
            lappend switches -pass [_gc_list pass]
        }
    } else {
        lappend switches -effort quick
    }
    set hierarchy auto
    foreach mode {flatten preserve} {
        if {[string toupper [_gc_value hierarchy_$mode]] eq "TRUE"} {
            set hierarchy $mode
        }
    }
    lappend switches -hierarchy $hierarchy
    return $switches
}

# Optimizes the design read for the target technology, writes output_file
# (its format by its extension) and the summary file <output base>.sum.
proc _gc_run {} {
    set target [_gc_value target]
    if {$target eq ""} {
        error "Error: No target technology: set target to a technology library"
    }
    set output [_gc_value output_file]
    if {$output eq ""} {
        error "Error: No output file: set output_file"
    }
    set design [present_design]
    if {$design eq ""} {
        error "Error: No design has been read"
    }
    optimize $design -target $target -chip {*}[_gc_optimize_switches]
    write $output
    write_summary "[file rootname $output].sum" -netlist $output
    return
}

# Read, optimize and write in one command:
#   do_ip -target <LIB> <optimize switches> -output <file> <read arguments>
proc do_ip {args} {
    set target ""
    set output ""
    set switches {}
    set reading {}
    set i 0
    while {$i < [llength $args]} {
        set word [lindex $args $i]
        switch -- $word {
            -target {set target [lindex $args [incr i]]}
            -output {
                set output [lindex $args [incr i]]
                set reading [lrange $args [incr i] end]
                break
            }
            -effort - -pass - -hierarchy {lappend switches $word [lindex $args [incr i]]}
            default {lappend switches $word}
        }
        incr i
    }
    if {$target eq "" || $output eq ""} {
        error "Error: do_ip: -target <library> and -output <file> are needed"
    }
    if {[llength $reading] == 0} {
        error "Error: do_ip: no design files to read"
    }
    if {"-chip" ni $switches && "-macro" ni $switches} {
        lappend switches -chip
    }
    clean_all
    load_library $target
    read {*}$reading
    optimize [present_design] -target $target {*}$switches
    write $output
    write_summary "[file rootname $output].sum" -netlist $output
    return
}
