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
# sources the constraint files of control.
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
        uplevel #0 [list source $file]
    }
    return
}
